/*
 * Builds guns from fixed measurements. DesignGun picks a slot's row of numbers and hands it to
 * Pistol, Revolver or LongGun, which fill the body, magazine and slider assemblies of a GunDesign
 * and record its muzzle point. The pieces share the gun's space, so they line up only because
 * their coordinates agree, and moving one usually means moving its neighbours. Outlines are (z, y)
 * pairs. Solids are overlapped rather than cut: a bore or port is a dark piece standing slightly
 * proud of the surface behind it.
 */
#include "tools/meshgen/GunDesigns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshShapes.h"

namespace gf::meshgen {
namespace {

std::vector<glm::vec2> Box(glm::vec2 min, glm::vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// A guard below the frame: a U open at the top, from z0 to z1, `drop` deep.
std::vector<glm::vec2> Guard(float z0, float z1, float top, float drop, float bar) {
    // The outline runs down the outside, up the front and back along the inside, so the U is one
    // concave polygon. It needs z1 - z0 above 2 * bar + 0.01 and `drop` above bar + 0.006, or the
    // inner edge crosses itself. The pistol's 0.012 to 0.056 with a 0.005 bar leaves an opening
    // from 0.017 to 0.051.
    return {{z0, top},           {z0, top - drop + 0.008f}, {z0 + 0.008f, top - drop}, {z1 - 0.008f, top - drop},
            {z1, top - drop + 0.008f}, {z1, top},           {z1 - bar, top},           {z1 - bar, top - drop + bar + 0.006f},
            {z1 - bar - 0.005f, top - drop + bar}, {z0 + bar + 0.005f, top - drop + bar}, {z0 + bar, top - drop + bar + 0.006f},
            {z0 + bar, top}};
}

// The tip hangs 0.019 below `top`, which has to stay above the guard's inner floor. On a pistol
// the tip is at -0.023 and the floor at -0.03.
void Trigger(MeshAssembly& a, float z, float top) {
    Plate(a, Steel, {{z, top}, {z + 0.006f, top}, {z + 0.003f, top - 0.012f}, {z - 0.002f, top - 0.019f}, {z - 0.003f, top - 0.016f}},
          0.005f);
}

// `z` is the sight's upright front face; the ramp climbs towards it from 0.012 behind. Barrel
// callers pass a `y` 1 mm under the barrel's top so that the flat base sinks into the round
// surface.
void FrontSight(MeshAssembly& a, Finish f, float z, float y, float height = 0.006f) {
    Plate(a, f, {{z - 0.012f, y}, {z, y}, {z, y + height}, {z - 0.006f, y + height}}, 0.003f);
}

// ---- Pistols: a slide on a frame, a raked grip and a magazine base below it. ----

struct PistolBuild {
    // The rear of the slide is front - slideLength, and the frame and grip below use fixed z
    // values that expect it near -0.04. The three pistols all give that, as in 0.125 - 0.165, so a
    // longer slide needs `front` raised by the same amount.
    float slideLength, slideHeight, slideWidth;
    float front;  // z of the slide's front
    Finish slide, frame, grip;
    float gripAngle, gripLength;  // degrees back from upright; metres
    bool hammer;
    float compensator;  // length of a ported block ahead of the slide; 0: none
};

GunDesign Pistol(const PistolBuild& s) {
    GunDesign d;
    const float y0 = 0.008f, y1 = y0 + s.slideHeight, bore = y0 + s.slideHeight * 0.45f;
    const float rear = s.front - s.slideLength, w = s.slideWidth;
    MeshAssembly& slide = d.parts.slider;
    Plate(slide, s.slide, {{rear, y0}, {s.front, y0}, {s.front, y1 - 0.006f}, {s.front - 0.009f, y1}, {rear + 0.004f, y1}, {rear, y1 - 0.004f}}, w);
    // The strips are 1.2 mm wider than the slide, so each stands 0.6 mm out on both sides. The
    // last one ends 0.0332 ahead of the rear.
    for (int i = 0; i < 6; ++i)  // grip serrations at the back
        Plate(slide, Polymer, Box({rear + 0.006f + 0.005f * float(i), y0 + 0.004f}, {rear + 0.0082f + 0.005f * float(i), y1 - 0.003f}), w + 0.0012f);
    // The ejection port is a 2 mm thick dark plate centred on the slide's +x face, so half of it
    // shows and the other side stays plain.
    Plate(slide, Bore, Box({s.front - s.slideLength * 0.55f, y0 + s.slideHeight * 0.45f}, {s.front - s.slideLength * 0.3f, y1 - 0.004f}), 0.002f, w * 0.5f);
    FrontSight(slide, s.slide, s.front - 0.004f, y1);
    Plate(slide, Polymer, Box({rear + 0.004f, y1 - 0.001f}, {rear + 0.013f, y1 + 0.005f}), w * 0.75f);
    if (s.hammer)
        Plate(slide, Steel, {{rear - 0.012f, y0 + 0.003f}, {rear + 0.002f, y0 + 0.003f}, {rear + 0.002f, y0 + s.slideHeight * 0.7f},
                             {rear - 0.006f, y0 + s.slideHeight * 0.95f}, {rear - 0.015f, y0 + s.slideHeight * 0.8f}}, 0.008f);

    MeshAssembly& body = d.parts.body;
    float muzzleZ = s.front + 0.002f;
    // The barrel's tip starts 3 mm inside the slide and ends 2 mm ahead of it, exactly at the
    // plain muzzleZ; change its length and that value together.
    Rod(body, Steel, {0, bore, s.front - 0.003f}, 0.0068f, 0.005f);
    if (s.compensator > 0.0f) {
        Plate(body, s.slide, Bevelled({s.front, y0 + 0.002f}, {s.front + s.compensator, y1 - 0.002f}, 0.004f), w * 0.95f);
        // The last port ends 0.026 ahead of the slide, so a compensator shorter than that would
        // leave ports hanging in the air. The dark strips rise 0.5 mm above the block's top.
        for (int i = 0; i < 3; ++i)
            Plate(body, Bore, Box({s.front + 0.006f + 0.008f * float(i), y1 - 0.0025f}, {s.front + 0.010f + 0.008f * float(i), y1 - 0.0015f}), w * 0.5f);
        muzzleZ = s.front + s.compensator + 0.0005f;
    }
    BoreAt(body, {0, bore, muzzleZ}, 0.0045f);
    // The two middle points are fixed while the ends follow the slide. With the rear ahead of
    // -0.036, the point at rear + 0.008 would pass the one at -0.028 and fold the outline.
    Plate(body, s.frame, {{rear + 0.01f, y0 + 0.001f}, {s.front - 0.008f, y0 + 0.001f}, {s.front - 0.008f, y0 - 0.012f}, {0.05f, -0.006f}, {-0.028f, -0.004f}, {rear + 0.008f, y0 - 0.004f}}, w - 0.002f);
    Plate(body, s.frame, Guard(0.012f, 0.056f, -0.003f, 0.032f, 0.005f), w * 0.45f);
    Trigger(body, 0.028f, -0.004f);
    // Grip, side panels and magazine base are laid out upright and then raked about the same pivot
    // by the same angle, which keeps them aligned. The base overlaps the grip's lower end by 1 mm
    // before the turn, so no gap opens at any angle.
    const std::vector<glm::vec2> grip = Bevelled({-0.03f, -s.gripLength}, {0.014f, y0}, 0.008f);
    Plate(body, s.frame, Raked(grip, {0, 0}, s.gripAngle), w - 0.002f);
    Plate(body, s.grip, Raked(Bevelled({-0.026f, -s.gripLength + 0.012f}, {0.010f, -0.006f}, 0.006f), {0, 0}, s.gripAngle), w + 0.003f);
    Plate(d.parts.magazine, Polymer, Raked(Bevelled({-0.033f, -s.gripLength - 0.007f}, {0.017f, -s.gripLength + 0.001f}, 0.003f), {0, 0}, s.gripAngle), w + 0.004f);
    d.muzzle = {0, bore, muzzleZ};
    return d;
}

// ---- Revolvers: an open frame around a turning cylinder, a barrel, a hammer and a wooden grip. ----

struct RevolverBuild {
    float barrelLength, barrelRadius;
    Finish frame, barrel, cylinder, grip, guard;
    bool birdHead;  // a short, hooked grip
    bool rib;       // a rib along the barrel's top
    bool scope;
};

GunDesign Revolver(const RevolverBuild& s) {
    GunDesign d;
    // kAxis is the cylinder's centre line, 0.012 below kBore. That distance is also the radius of
    // the ring of chambers, so the three numbers have to change together.
    constexpr float kBore = 0.032f, kAxis = 0.02f, kFront = 0.068f;
    MeshAssembly& body = d.parts.body;
    Plate(body, s.frame, {{-0.03f, 0.0f}, {kFront, 0.0f}, {kFront, 0.045f}, {0.058f, 0.045f}, {0.058f, 0.006f}, {-0.018f, 0.006f}, {-0.018f, 0.04f}, {-0.03f, 0.036f}}, 0.03f);
    Plate(body, s.frame, Bevelled({-0.03f, 0.038f}, {kFront, 0.047f}, 0.003f), 0.024f);
    Rod(body, s.frame, {0, kBore, kFront - 0.002f}, s.barrelRadius + 0.0028f, 0.012f);
    Rod(body, s.barrel, {0, kBore, kFront}, s.barrelRadius, s.barrelLength);
    const float muzzleZ = kFront + s.barrelLength;
    // The barrel is a closed rod, so its hole is a dark disc. Placed 0.5 mm ahead of the face, and
    // reaching 0.5 mm further itself, it avoids sharing a plane with the barrel's end.
    BoreAt(body, {0, kBore, muzzleZ + 0.0005f}, s.barrelRadius * 0.55f);
    FrontSight(body, s.barrel, muzzleZ - 0.002f, kBore + s.barrelRadius - 0.001f, 0.007f);
    if (s.rib) Plate(body, s.barrel, Box({kFront, kBore}, {muzzleZ - 0.002f, kBore + s.barrelRadius + 0.0035f}), 0.006f);
    // The rod under the barrel just touches it, their centres being the two radii apart. The 0.05
    // barrel goes without one.
    if (s.barrelLength > 0.08f) Rod(body, s.barrel, {0, kBore - s.barrelRadius - 0.0042f, kFront}, 0.0042f, s.barrelLength * 0.6f, 12);
    Rod(body, Steel, {0, kAxis, 0.056f}, 0.004f, 0.012f, 12);
    const std::vector<glm::vec2> plow = {{0.0f, 0.002f},   {-0.006f, -0.03f},  {-0.002f, -0.06f}, {-0.012f, -0.09f}, {-0.03f, -0.104f},
                                         {-0.052f, -0.098f}, {-0.056f, -0.07f}, {-0.048f, -0.035f}, {-0.04f, -0.01f},  {-0.03f, 0.002f}};
    const std::vector<glm::vec2> birdHead = {{0.0f, 0.002f}, {-0.004f, -0.03f}, {-0.006f, -0.058f}, {-0.02f, -0.074f},
                                             {-0.045f, -0.072f}, {-0.054f, -0.058f}, {-0.046f, -0.022f}, {-0.03f, 0.002f}};
    Plate(body, s.grip, s.birdHead ? birdHead : plow, 0.032f);
    Plate(body, s.guard, Guard(0.0f, 0.04f, 0.002f, 0.032f, 0.0045f), 0.008f);
    Trigger(body, 0.014f, 0.0f);
    if (s.scope) {
        Turned(body, Blued, {0, 0.078f, -0.03f},
               {{0.0f, 0.0f}, {0.014f, 0.0f}, {0.014f, 0.03f}, {0.0105f, 0.042f}, {0.0105f, 0.12f}, {0.015f, 0.135f}, {0.015f, 0.17f}, {0.0f, 0.17f}}, 20);
        // The front mount stands ahead of the frame and starts at y 0.044, so it relies on the
        // rib: with a 0.009 barrel the rib's top is at 0.0445, while the bare barrel's is at
        // 0.041.
        for (float z : {0.0f, 0.09f}) Plate(body, Steel, Box({z, 0.044f}, {z + 0.012f, 0.07f}), 0.012f);
    }

    // It runs from z -0.0165 to 0.057 inside a frame window from -0.018 to 0.058, leaving 1.5 mm
    // behind and 1 mm ahead. A longer profile would run into the frame.
    Turned(d.parts.magazine, s.cylinder, {0, kAxis, -0.0165f},
           {{0.0f, 0.0f}, {0.0172f, 0.0f}, {0.0195f, 0.003f}, {0.0195f, 0.07f}, {0.018f, 0.0735f}, {0.0f, 0.0735f}}, 24);
    for (int k = 0; k < 6; ++k) {  // the chambers' mouths
        // Starting at 30 degrees puts k = 1 at 90, where y is 0.02 + 0.012 = 0.032, the bore's
        // height, so one chamber lines up with the barrel.
        const float a = glm::radians(30.0f + 60.0f * float(k));
        BoreAt(d.parts.magazine, {0.012f * std::cos(a), kAxis + 0.012f * std::sin(a), 0.0575f}, 0.0045f);
    }
    Plate(d.parts.slider, Steel, {{-0.036f, 0.026f}, {-0.02f, 0.026f}, {-0.02f, 0.044f}, {-0.03f, 0.056f}, {-0.047f, 0.059f}, {-0.049f, 0.053f}, {-0.035f, 0.047f}}, 0.008f);
    d.muzzle = {0, kBore, muzzleZ + 0.0005f};
    return d;
}

// ---- Long guns: a receiver, a long barrel, a wooden stock, and what each action adds. ----

enum class Action { Lever, Pump, Break, Bolt, Drum };

struct LongGunBuild {
    Action action;
    float barrelLength, barrelRadius;
    Finish receiver, barrel, wood;
    bool scope;
};

void Scope(MeshAssembly& a, float z) {
    Turned(a, Blued, {0, 0.08f, z},
           {{0.0f, 0.0f}, {0.021f, 0.0f}, {0.021f, 0.045f}, {0.0135f, 0.065f}, {0.0135f, 0.2f}, {0.018f, 0.22f}, {0.018f, 0.27f}, {0.0f, 0.27f}}, 24);
    // The plate is taller than the tube, which spans y 0.0665 to 0.0935 here, so it passes through
    // and shows 6.5 mm above and below.
    Plate(a, Blued, Box({z + 0.12f, 0.06f}, {z + 0.14f, 0.1f}), 0.012f, 0.0f);  // the turret
    for (float at : {z + 0.08f, z + 0.19f}) Plate(a, Steel, Box({at, 0.04f}, {at + 0.014f, 0.066f}), 0.014f);
}

GunDesign LongGun(const LongGunBuild& s) {
    GunDesign d;
    constexpr float kBore = 0.028f, kFront = 0.12f;
    MeshAssembly& body = d.parts.body;
    const float muzzleZ = kFront + s.barrelLength;
    const bool drum = s.action == Action::Drum, twin = s.action == Action::Break;
    if (drum) {
        // The round receiver is 0.18 long from -0.06, so it ends at kFront, where the shroud and
        // barrel begin.
        Turned(body, s.receiver, {0, kBore, -0.06f}, {{0.0f, 0.0f}, {0.02f, 0.0f}, {0.02f, 0.18f}, {0.0f, 0.18f}}, 20);
        std::vector<glm::vec2> shroud = {{0.0f, 0.0f}};
        for (int i = 0; i < 8; ++i) {  // a cooling shroud ringed with slots
            // Each 12 mm step is 8 mm at full radius and 4 mm at the smaller one. Two points at
            // the same distance make a square shoulder. Eight steps give the 0.096 that closes the
            // profile, so the count and that number go together.
            shroud.push_back({0.016f, 0.012f * float(i)});
            shroud.push_back({0.016f, 0.012f * float(i) + 0.008f});
            shroud.push_back({0.0135f, 0.012f * float(i) + 0.008f});
            shroud.push_back({0.0135f, 0.012f * float(i) + 0.012f});
        }
        shroud.push_back({0.0f, 0.096f});
        Turned(body, Steel, {0, kBore, kFront}, shroud, 16);
        Plate(body, s.wood, Raked(Bevelled({-0.03f, -0.085f}, {0.01f, 0.008f}, 0.008f), {0, 0}, 14.0f), 0.028f);
        Plate(body, s.wood, Raked(Bevelled({0.13f, -0.06f}, {0.158f, 0.01f}, 0.008f), {0.14f, 0.0f}, -6.0f), 0.026f);
        Plate(body, s.wood, {{-0.06f, 0.045f}, {-0.06f, 0.005f}, {-0.26f, -0.045f}, {-0.27f, -0.045f}, {-0.27f, 0.04f}}, 0.032f);
    } else {
        const float top = twin ? 0.036f : 0.044f;
        Plate(body, s.receiver, {{-0.045f, -0.006f}, {kFront, -0.006f}, {kFront, top}, {-0.03f, top}, {-0.045f, top - 0.008f}}, 0.032f);
        Plate(body, s.wood, {{-0.045f, 0.036f}, {-0.045f, -0.004f}, {-0.09f, -0.035f}, {-0.33f, -0.075f}, {-0.34f, -0.072f},
                             {-0.34f, 0.03f}, {-0.33f, 0.034f}, {-0.2f, 0.027f}, {-0.09f, 0.029f}}, 0.036f);
        Plate(body, Polymer, {{-0.35f, -0.074f}, {-0.339f, -0.074f}, {-0.339f, 0.032f}, {-0.35f, 0.032f}}, 0.038f);
    }
    // Twin barrels sit 0.0115 either side of the centre, equal to the radius slot 5 uses, so they
    // just touch. The recorded muzzle stays at x = 0, between them.
    for (float x : twin ? std::vector<float>{-0.0115f, 0.0115f} : std::vector<float>{0.0f}) {
        Rod(body, s.barrel, {x, kBore, kFront}, s.barrelRadius, s.barrelLength);
        BoreAt(body, {x, kBore, muzzleZ + 0.0005f}, s.barrelRadius * (twin ? 0.8f : 0.55f));
    }
    FrontSight(body, s.barrel, muzzleZ - 0.004f, kBore + s.barrelRadius - 0.001f);
    // The drum fills z 0.007 to 0.113 below the receiver, where this guard and trigger would go.
    if (!drum) {
        Plate(body, s.receiver, Guard(0.01f, 0.06f, -0.005f, 0.03f, 0.005f), 0.012f);
        Trigger(body, 0.03f, -0.005f);
    }
    if (s.scope) Scope(body, -0.06f);

    MeshAssembly& magazine = d.parts.magazine;
    MeshAssembly& slider = d.parts.slider;
    switch (s.action) {
        case Action::Lever:
            Rod(magazine, s.barrel, {0, kBore - s.barrelRadius - 0.0085f, kFront}, 0.0075f, s.barrelLength * 0.92f);
            Plate(body, s.wood, Bevelled({kFront, kBore - 0.028f}, {kFront + 0.2f, kBore + 0.004f}, 0.006f), 0.03f);
            // This loop is wider front and back than the body's guard and hangs 1 mm lower, so it
            // shows around it. The hammer below shares the slider part with the lever.
            Plate(slider, Steel, Guard(0.0f, 0.065f, -0.006f, 0.03f, 0.005f), 0.009f);
            Plate(slider, Steel, {{0.002f, -0.03f}, {0.01f, -0.034f}, {-0.07f, -0.056f}, {-0.08f, -0.046f}, {-0.07f, -0.044f}}, 0.009f);
            Plate(slider, Steel, {{-0.04f, 0.03f}, {-0.026f, 0.03f}, {-0.026f, 0.05f}, {-0.04f, 0.058f}, {-0.052f, 0.057f}}, 0.008f);
            break;
        case Action::Pump: {
            const float tubeY = kBore - s.barrelRadius - 0.011f;
            Rod(magazine, Steel, {0, tubeY, kFront}, 0.0095f, s.barrelLength * 0.78f);
            std::vector<glm::vec2> ribs = {{0.0f, 0.0f}};
            for (int i = 0; i < 10; ++i) {  // the grooved pump a hand racks
                // Ten ribs of 14 mm make the closing 0.14. The pump covers 0.06 to 0.2 ahead of
                // kFront, so the tube, 0.78 of the barrel, needs a barrel of about 0.257 or more
                // to reach through it.
                ribs.push_back({0.019f, 0.014f * float(i) + 0.002f});
                ribs.push_back({0.019f, 0.014f * float(i) + 0.011f});
                ribs.push_back({0.0165f, 0.014f * float(i) + 0.014f});
            }
            ribs.push_back({0.0f, 0.14f});
            Turned(slider, s.wood, {0, tubeY, kFront + 0.06f}, ribs, 16);
            break;
        }
        case Action::Break:
            // With no separate magazine on this action, the fore-end fills that part, so hiding
            // the magazine hides the wood.
            Plate(magazine, s.wood, Bevelled({kFront, 0.0f}, {kFront + 0.18f, kBore}, 0.008f), 0.04f);
            for (float x : {-0.009f, 0.009f})
                Plate(slider, Steel, {{-0.04f, 0.026f}, {-0.024f, 0.026f}, {-0.024f, 0.044f}, {-0.036f, 0.054f}, {-0.05f, 0.054f}}, 0.006f, x);
            Plate(slider, Steel, Box({-0.045f, 0.036f}, {-0.01f, 0.042f}), 0.008f);
            break;
        case Action::Bolt:
            Plate(body, s.wood, {{kFront, -0.006f}, {kFront + 0.34f, 0.006f}, {kFront + 0.34f, 0.026f}, {kFront, 0.04f}}, 0.034f);
            Plate(magazine, Steel, Bevelled({0.005f, -0.02f}, {0.085f, -0.004f}, 0.003f), 0.028f);
            // The bolt's top is at 0.0495, so 5.5 mm of it shows above the receiver's 0.044.
            Rod(slider, Steel, {0, 0.04f, -0.04f}, 0.0095f, 0.11f);
            // Scale applies before the quarter turn about z, so the middle value, 0.018, sets the
            // handle's extent along x.
            slider.Add(shapes::Cylinder(12), Place({0.022f, 0.036f, -0.02f}, {0, 0, 90}, {0.006f, 0.018f, 0.006f}), Steel);
            slider.Add(shapes::Sphere(12, 8), Place({0.04f, 0.036f, -0.02f}, {}, glm::vec3(0.016f)), Steel);
            break;
        case Action::Drum:
            // The turn lays the lathe's height along -x, so starting at 0.017 with a height of
            // 0.034 centres the drum on x = 0. Its top, -0.045 + 0.053, meets the receiver's
            // underside at 0.008.
            magazine.Add(shapes::Lathe({{0.0f, 0.0f}, {0.05f, 0.0f}, {0.053f, 0.004f}, {0.053f, 0.03f}, {0.05f, 0.034f}, {0.0f, 0.034f}}, 28),
                         Place({0.017f, -0.045f, 0.06f}, {0, 0, 90}), Polymer);
            Plate(magazine, Polymer, Box({0.045f, -0.01f}, {0.075f, 0.01f}), 0.02f);
            slider.Add(shapes::Sphere(12, 8), Place({0.026f, kBore + 0.004f, 0.03f}, {}, glm::vec3(0.012f)), Steel);
            slider.Add(shapes::Cylinder(12), Place({0.02f, kBore + 0.004f, 0.03f}, {0, 0, 90}, {0.005f, 0.006f, 0.005f}), Steel);
            break;
    }
    d.muzzle = {0, kBore, muzzleZ + 0.0005f};
    return d;
}

}  // namespace

GunDesign DesignGun(int slot) {
    // Out-of-range slots take the nearest end: -3 gives the gun of slot 0, and 40 reaches
    // `default`, which is slot 11. The rows are positional, so reordering fields of the same type
    // in a build struct would still compile and silently swap values.
    switch (std::clamp(slot, 0, 11)) {
        case 0: return Pistol({0.165f, 0.03f, 0.025f, 0.125f, Steel, Polymer, Polymer, 16.0f, 0.09f, false, 0.0f});
        case 1: return Revolver({0.12f, 0.0075f, Blued, Blued, Blued, Walnut, Brass, false, false, false});
        case 2: return Pistol({0.19f, 0.032f, 0.026f, 0.15f, Blued, Blued, Walnut, 12.0f, 0.1f, true, 0.0f});
        case 3: return LongGun({Action::Lever, 0.5f, 0.009f, Brass, Blued, Walnut, false});
        case 4: return Revolver({0.05f, 0.0085f, Nickel, Nickel, Nickel, Polymer, Nickel, true, false, false});
        case 5: return LongGun({Action::Break, 0.42f, 0.0115f, Steel, Blued, Maple, false});
        case 6: return Revolver({0.2f, 0.0075f, Brass, Steel, Steel, Ivory, Brass, false, true, false});
        case 7: return LongGun({Action::Pump, 0.5f, 0.011f, Steel, Steel, Walnut, false});
        case 8: return LongGun({Action::Drum, 0.14f, 0.008f, Blued, Steel, Walnut, false});
        case 9: return Revolver({0.16f, 0.009f, Steel, Steel, Steel, Walnut, Steel, false, true, true});
        case 10: return Pistol({0.23f, 0.04f, 0.032f, 0.19f, Nickel, Nickel, Polymer, 10.0f, 0.11f, true, 0.03f});
        default: return LongGun({Action::Bolt, 0.52f, 0.01f, Blued, Blued, Walnut, true});
    }
}

}  // namespace gf::meshgen
