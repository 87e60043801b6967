/*
 * Builds the cowboy as one skinned mesh out of simple shapes, each placed from a joint's rest
 * position with a material slot and a rule that gives its vertices their joint weights. The joint
 * table drives both sides: part positions and inverse bind matrices come from the same summed
 * offsets, so moving a joint there moves the skin with it. The model function collects body, limbs
 * and head in one assembly, builds the mesh, then adds the skeleton and one material per slot in
 * slot order. The skeleton can also be made alone, which is how the animation code gets joint
 * names and rest positions.
 */
#include "tools/meshgen/Cowboy.h"

#include "engine/render/MeshShapes.h"
#include "engine/scene/Transform.h"
#include "tools/meshgen/MeshAssembly.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gf::meshgen {
namespace {

// The skeleton, parents first. Offsets are from the parent joint at rest, metres; the
// cowboy faces +z, so his left is -x. Arms hang straight down at rest.
enum J {
    // The order matters beyond parents first: each arm and each leg is a run of three from the
    // body outwards, because AddLimbs reaches the later joints by adding 1 and 2 to the first.
    // These numbers are also the joint indices stored in the vertex weights.
    Hips, Spine, Chest, Neck, Head, Jaw, BrowL, BrowR, LidL, LidR, MouthL, MouthR,
    UpperArmL, ForeArmL, HandL, UpperArmR, ForeArmR, HandR,
    UpperLegL, LowerLegL, FootL, UpperLegR, LowerLegR, FootR, kJoints
};
// A parent of -1 marks the root, and the walk in RestWorld ends there.
struct RigJoint {
    const char* name;
    int parent;
    glm::vec3 offset;
};
// The face joints' offsets are multiplied by this as the head's parts are, so the pivots stay on
// the enlarged features. The jaw, for example, sits 0.04 * 1.35 = 0.054 in front of the head
// joint.
constexpr float kH = kCowboyHeadScale;
// Rows are looked up by the enum's value, so they must stand in exactly its order; a row out of
// place would give a joint another one's name and offset.
const RigJoint kRig[kJoints] = {
    {"Hips", -1, {0, 0.95f, 0}},          {"Spine", Hips, {0, 0.12f, 0}},
    {"Chest", Spine, {0, 0.2f, 0}},        {"Neck", Chest, {0, 0.2f, 0}},
    {"Head", Neck, {0, 0.1f, 0}},          {"Jaw", Head, glm::vec3(0, 0.035f, 0.04f) * kH},
    {"BrowL", Head, glm::vec3(-0.042f, 0.135f, 0.098f) * kH}, {"BrowR", Head, glm::vec3(0.042f, 0.135f, 0.098f) * kH},
    {"LidL", Head, glm::vec3(-0.04f, 0.112f, 0.1f) * kH},  {"LidR", Head, glm::vec3(0.04f, 0.112f, 0.1f) * kH},
    {"MouthL", Head, glm::vec3(-0.03f, 0.04f, 0.104f) * kH}, {"MouthR", Head, glm::vec3(0.03f, 0.04f, 0.104f) * kH},
    {"UpperArmL", Chest, {-0.21f, 0.16f, 0}}, {"ForeArmL", UpperArmL, {0, -0.28f, 0}},
    {"HandL", ForeArmL, {0, -0.25f, 0}},    {"UpperArmR", Chest, {0.21f, 0.16f, 0}},
    {"ForeArmR", UpperArmR, {0, -0.28f, 0}}, {"HandR", ForeArmR, {0, -0.25f, 0}},
    {"UpperLegL", Hips, {-0.1f, -0.05f, 0}}, {"LowerLegL", UpperLegL, {0, -0.42f, 0}},
    {"FootL", LowerLegL, {0, -0.42f, 0}},   {"UpperLegR", Hips, {0.1f, -0.05f, 0}},
    {"LowerLegR", UpperLegR, {0, -0.42f, 0}}, {"FootR", LowerLegR, {0, -0.42f, 0}},
};

// The looks table in Cowboy() is read in this order, so a slot added here needs its colour and
// smoothness at the same place there.
enum Slot { SkinTone, Shirt, Vest, Jeans, Boots, Hat, Dark, EyeWhite, Lips, Bandana, Metal, kSlots };

// Adding plain offsets up the chain is enough because no joint is rotated or scaled at rest. The
// head comes to y = 0.1 + 0.2 + 0.2 + 0.12 + 0.95 = 1.57, the left hand to x = -0.21 and y = 0.9.
glm::vec3 RestWorld(int joint) {
    glm::vec3 p(0.0f);
    for (int j = joint; j >= 0; j = kRig[j].parent) p += kRig[j].offset;
    return p;
}

// The whole weight goes to the first of four places; the other three name joint 0 with weight 0
// and so add nothing.
VertexWeights One(int joint) { return {glm::u16vec4(std::uint16_t(joint), 0, 0, 0), {1, 0, 0, 0}}; }

Weigh Rigid(int joint) {
    return [joint](glm::vec3) { return One(joint); };
}

// A limb segment from `joint` to its child `end`: vertices near either end share their
// weight with the neighbour across that joint, half and half at the joint itself, so the
// skin bends smoothly there instead of folding.
Weigh Segment(int joint, int end, bool blendParent) {
    // Both ends are worked out once here and copied into the returned function, which then runs
    // per vertex without walking the rig again.
    const glm::vec3 a = RestWorld(joint), b = RestWorld(end);
    const int parent = kRig[joint].parent;
    return [=](glm::vec3 p) {
        const glm::vec3 ab = b - a;
        // t is how far the vertex lies along the segment: 0 at the joint, 1 at its child, outside
        // that range beyond the ends.
        const float t = glm::dot(p - a, ab) / glm::dot(ab, ab);
        // At t = 0.8 the child has no share, at 0.9 it has 0.25 and from 1 on 0.5. The parent's
        // ramp mirrors this below t = 0.2, so the two never overlap, the segment's own joint keeps
        // at least half, and the weights add up to 1.
        const float toEnd = glm::clamp((t - 0.8f) / 0.4f, 0.0f, 0.5f);
        const float toParent = blendParent ? glm::clamp((0.2f - t) / 0.4f, 0.0f, 0.5f) : 0.0f;
        // The root's parent of -1 would wrap to 65535 as an unsigned index, so it is raised to 0.
        return VertexWeights{glm::u16vec4(std::uint16_t(joint), std::uint16_t(end), std::uint16_t(std::max(parent, 0)), 0),
                             {1.0f - toEnd - toParent, toEnd, toParent, 0.0f}};
    };
}

// The mouth line: its left half follows the left corner, its right half the right one,
// the middle both, so a smile bends it.
Weigh MouthLine() {
    // Half the mouth's width is read from the rig, head scale included: 0.03 * 1.35 = 0.0405.
    const float half = kRig[MouthR].offset.x;
    return [half](glm::vec3 p) {
        // r is the right corner's share: 0 at x = -0.0405, 0.5 in the middle, 0.75 at x = 0.02025.
        // Points past a corner are clamped to follow that corner alone.
        const float r = glm::clamp((p.x / half + 1.0f) * 0.5f, 0.0f, 1.0f);
        return VertexWeights{glm::u16vec4(MouthL, MouthR, 0, 0), {1.0f - r, r, 0.0f, 0.0f}};
    };
}

// A capsule or cylinder of `radius` from one joint down to the next (limbs hang straight at rest).
glm::mat4 Between(glm::vec3 from, glm::vec3 to, float radius) {
    // The shape counts as one unit across and two tall, hence the full diameter but half the
    // length. An upper arm of 0.28 gets a y scale of 0.14 and its centre at y = 1.29. No rotation
    // is applied, so the two joints must lie one above the other.
    return Place((from + to) * 0.5f, {}, {2 * radius, glm::length(to - from) / 2, 2 * radius});
}

void AddLimbs(MeshAssembly& a, const Mesh& capsule, const Mesh& box) {
    for (int side : {0, 1}) {
        const int upper = side ? UpperArmR : UpperArmL, fore = upper + 1, hand = upper + 2;
        a.Add(shapes::Sphere(12, 8), Place(RestWorld(upper), {}, glm::vec3(0.13f)), Shirt, Rigid(upper));  // shoulder
        // The upper arm does not blend into the chest, but at the elbow it is half the forearm's.
        // The forearm below blends with its parent and has the same half and half there, so the
        // two capsules move together when the elbow bends. Thigh and shin are joined at the knee
        // in the same way.
        a.Add(capsule, Between(RestWorld(upper), RestWorld(fore), 0.055f), Shirt, Segment(upper, fore, false));
        a.Add(capsule, Between(RestWorld(fore), RestWorld(hand), 0.045f), Shirt, Segment(fore, hand, true));
        a.Add(shapes::Sphere(12, 8), Place(RestWorld(hand) + glm::vec3(0, -0.05f, 0), {}, glm::vec3(0.085f, 0.11f, 0.06f)),
              SkinTone, Rigid(hand));
        const int thigh = side ? UpperLegR : UpperLegL, shin = thigh + 1, foot = thigh + 2;
        a.Add(capsule, Between(RestWorld(thigh), RestWorld(shin), 0.075f), Jeans, Segment(thigh, shin, false));
        a.Add(capsule, Between(RestWorld(shin), RestWorld(foot), 0.06f), Boots, Segment(shin, foot, true));
        a.Add(box, Place(RestWorld(foot) + glm::vec3(0, -0.03f, 0.05f), {}, {0.1f, 0.07f, 0.24f}), Boots, Rigid(foot));
    }
}

void AddBody(MeshAssembly& a, const Mesh& capsule, const Mesh& box, const Mesh& tube) {
    const glm::vec3 hips = RestWorld(Hips), chest = RestWorld(Chest), neck = RestWorld(Neck);
    a.Add(capsule, Place(hips + glm::vec3(0, 0.02f, 0), {}, {0.34f, 0.12f, 0.2f}), Jeans, Rigid(Hips));
    a.Add(box, Place(hips + glm::vec3(0, 0.06f, 0), {}, {0.35f, 0.05f, 0.21f}), Boots, Rigid(Hips));                 // belt
    a.Add(box, Place(hips + glm::vec3(0, 0.06f, 0.106f), {}, {0.07f, 0.05f, 0.01f}), Metal, Rigid(Hips));            // buckle
    a.Add(box, Place(hips + glm::vec3(0.2f, -0.06f, 0.0f), {}, {0.05f, 0.17f, 0.09f}), Vest, Rigid(Hips));           // holster
    a.Add(box, Place(hips + glm::vec3(0.2f, 0.04f, -0.01f), {-15, 0, 0}, {0.03f, 0.08f, 0.04f}), Metal, Rigid(Hips)); // revolver grip
    a.Add(capsule, Place(RestWorld(Spine) + glm::vec3(0, 0.04f, 0), {}, {0.32f, 0.14f, 0.19f}), Shirt, Rigid(Spine));
    a.Add(capsule, Place(chest + glm::vec3(0, 0.06f, 0), {}, {0.4f, 0.16f, 0.22f}), Shirt, Rigid(Chest));
    for (int side : {-1, 1})  // the open vest over the shirt
        a.Add(box, Place(chest + glm::vec3(side * 0.11f, 0.04f, 0.0f), {}, {0.15f, 0.3f, 0.235f}), Vest, Rigid(Chest));
    a.Add(tube, Place(neck + glm::vec3(0, 0.03f, 0), {}, {0.1f, 0.05f, 0.1f}), SkinTone, Rigid(Neck));
    // The bandana is placed from the neck but weighted to the chest, so it stays with the shirt
    // while the neck turns inside it.
    a.Add(box, Place(neck + glm::vec3(0, -0.02f, 0.04f), {20, 0, 45}, {0.1f, 0.1f, 0.04f}), Bandana, Rigid(Chest));
    a.Add(tube, Place(neck + glm::vec3(0, -0.01f, 0), {}, {0.14f, 0.025f, 0.14f}), Bandana, Rigid(Chest));
}

void AddHead(MeshAssembly& a, const Mesh& box, const Mesh& tube) {
    const Mesh ball = shapes::Sphere(20, 14);
    const glm::vec3 head = RestWorld(Head);
    // Head parts by their offset and size at a head of scale 1 (the stylised head is bigger).
    auto at = [&](glm::vec3 offset, glm::vec3 size, glm::vec3 euler = glm::vec3(0.0f)) {
        // Offset and size grow together, which keeps the face's proportions: an eye at x = 0.04
        // ends up 0.054 from the middle. Angles are left as they are.
        return Place(head + offset * kH, euler, size * kH);
    };
    a.Add(ball, at({0, 0.1f, 0}, {0.2f, 0.24f, 0.21f}), SkinTone, Rigid(Head));
    a.Add(ball, at({0, 0.08f, 0.1f}, {0.04f, 0.05f, 0.05f}), SkinTone, Rigid(Head));  // nose
    for (int side : {-1, 1}) {
        const glm::vec3 eye(side * 0.04f, 0.105f, 0.092f);
        a.Add(ball, at(eye, glm::vec3(0.034f)), EyeWhite, Rigid(Head));
        a.Add(ball, at(eye + glm::vec3(0, 0, 0.012f), glm::vec3(0.016f)), Dark, Rigid(Head));
        // Lids and brows hang on joints of their own so that the face clips can move them. Their
        // rig offsets already contain the head scale, so it is divided out before at() multiplies
        // by it; otherwise they would be scaled twice.
        const int lid = side < 0 ? LidL : LidR, brow = side < 0 ? BrowL : BrowR;
        // The upper lid rests above the eye and comes down over it to blink.
        a.Add(ball, at(kRig[lid].offset / kH + glm::vec3(0, 0.006f, 0.002f), {0.04f, 0.018f, 0.03f}), SkinTone, Rigid(lid));
        a.Add(box, at(kRig[brow].offset / kH, {0.045f, 0.011f, 0.012f}), Dark, Rigid(brow));
        a.Add(box, at({side * 0.03f, 0.06f, 0.1f}, {0.045f, 0.014f, 0.016f}, {0, 0, side * -12.0f}), Dark, Rigid(Head));  // moustache
    }
    a.Add(box, at((kRig[MouthL].offset + kRig[MouthR].offset) * 0.5f / kH, {0.07f, 0.01f, 0.012f}), Lips, MouthLine());
    // This stays with the head while the chin below follows the jaw, so the jaw can drop away from
    // it.
    a.Add(box, at({0, 0.028f, 0.09f}, {0.05f, 0.02f, 0.02f}), Dark, Rigid(Head));  // the mouth's inside
    a.Add(ball, at(kRig[Jaw].offset / kH + glm::vec3(0, -0.02f, 0.035f), {0.1f, 0.05f, 0.07f}), SkinTone, Rigid(Jaw));  // chin
    a.Add(tube, at({0, 0.2f, 0}, {0.42f, 0.008f, 0.46f}), Hat, Rigid(Head));      // brim
    a.Add(tube, at({0, 0.26f, 0}, {0.22f, 0.06f, 0.24f}), Hat, Rigid(Head));      // crown
    a.Add(tube, at({0, 0.215f, 0}, {0.225f, 0.012f, 0.245f}), Boots, Rigid(Head));  // band
}

std::unique_ptr<Material> Surface(glm::vec4 color, float smoothness) {
    auto m = std::make_unique<Material>();
    m->color = color;
    m->smoothness = smoothness;
    return m;
}

}  // namespace

std::shared_ptr<const Skin> CowboySkin() {
    auto skin = std::make_shared<Skin>();
    for (int j = 0; j < kJoints; ++j) {
        SkinJoint joint;
        joint.name = kRig[j].name;
        joint.parent = kRig[j].parent;
        joint.restPosition = kRig[j].offset;
        // With no rotation at rest, undoing the rest pose is just a move back by the joint's
        // summed offset, -1.57 in y for the head. At rest this cancels the joint's own position
        // and the mesh keeps the shape it was built in.
        joint.inverseBind = glm::translate(glm::mat4(1.0f), -RestWorld(j));
        skin->joints.push_back(joint);
    }
    return skin;
}

ModelRecipe Cowboy() {
    const Mesh capsule = shapes::Capsule(16, 6), box = shapes::Box(), tube = shapes::Cylinder(20);
    MeshAssembly a;
    AddBody(a, capsule, box, tube);
    AddLimbs(a, capsule, box);
    AddHead(a, box, tube);
    ModelRecipe recipe;
    recipe.file = "cowboy.gltf";
    recipe.mesh = a.Build();
    recipe.skin = CowboySkin();
    const std::pair<glm::vec4, float> looks[kSlots] = {
        {{0.86f, 0.62f, 0.46f, 1}, 0.2f}, {{0.78f, 0.74f, 0.62f, 1}, 0.1f}, {{0.42f, 0.24f, 0.12f, 1}, 0.3f},
        {{0.22f, 0.3f, 0.48f, 1}, 0.1f},  {{0.3f, 0.18f, 0.1f, 1}, 0.35f},  {{0.62f, 0.46f, 0.28f, 1}, 0.15f},
        {{0.09f, 0.06f, 0.05f, 1}, 0.3f}, {{0.95f, 0.95f, 0.92f, 1}, 0.6f}, {{0.55f, 0.16f, 0.14f, 1}, 0.3f},
        {{0.72f, 0.12f, 0.1f, 1}, 0.15f}, {{0.55f, 0.56f, 0.58f, 1}, 0.8f}};
    // The glTF writer refuses a model whose material count differs from its sub-mesh count, so
    // parts and looks have to cover the same slots.
    for (const auto& [color, smooth] : looks) recipe.materials.push_back(Surface(color, smooth));
    return recipe;
}

}  // namespace gf::meshgen
