/*
 * Builds models as recipes: a file name, a mesh and the materials its sub-meshes are drawn with.
 * Most recipes place shapes in a MeshAssembly under slot numbers, and Build turns the slots into
 * sub-meshes in slot order. Materials are pushed in that same order, so slot numbers and push
 * order have to change together. The level bottles and shards skip the assembly and use a single
 * mesh with one material. AllModels runs the builders and moves their results into one list for
 * the exporter.
 */
#include "tools/meshgen/Models.h"

#include <cmath>

#include "engine/render/MeshShapes.h"
#include "tools/common/Bottles.h"
#include "tools/meshgen/Cowboy.h"
#include "tools/meshgen/Extrusion.h"
#include "tools/meshgen/GunDesigns.h"
#include "tools/meshgen/MeshAssembly.h"

namespace gf::meshgen {
namespace {

// Each call makes a new Material, because a recipe owns its materials through unique_ptr and
// cannot share one with another recipe.
std::unique_ptr<Material> Surface(glm::vec4 color, float smoothness, bool glass = false) {
    auto m = std::make_unique<Material>();
    m->color = color;
    m->smoothness = smoothness;
    m->glass = glass;
    return m;
}

// A cylinder of `radius` and `length` along +z, centred on `centre`.
glm::mat4 AlongZ(glm::vec3 centre, float radius, float length) {
    // Scale acts first, then the quarter turn about x lays the cylinder's y axis along z. The
    // factors suit a source cylinder of radius 0.5 and height 2, hence twice the radius but half
    // the length.
    return Place(centre, {90, 0, 0}, {2 * radius, length / 2, 2 * radius});
}

}  // namespace

namespace {

// The order matches the three materials pushed in HandgunRecipe. Bore stays last because the frame
// and the magazine do without it.
enum HandgunSlot { Steel, Polymer, Bore };

// The moving slide on top, with the barrel's crown and the sights.
void AddSlide(MeshAssembly& a) {
    const Mesh box = shapes::Box();
    const Mesh tube = shapes::Cylinder(16);
    a.Add(box, Place({0, 0.026f, 0.045f}, {}, {0.028f, 0.032f, 0.19f}), Steel);            // slide
    // At 0.0285 against the slide's 0.028 this strip stands slightly proud of both sides; at equal
    // width the faces would coincide and flicker.
    a.Add(box, Place({0, 0.026f, 0.045f}, {}, {0.0285f, 0.004f, 0.16f}), Polymer);          // ejection line
    a.Add(tube, AlongZ({0, 0.030f, 0.141f}, 0.008f, 0.006f), Steel);                        // barrel crown
    // Centred 1 mm ahead of the crown at the same length, so the dark disc ends at z = 0.145, in
    // front of the crown's 0.144, and is not buried in it.
    a.Add(tube, AlongZ({0, 0.030f, 0.142f}, 0.0045f, 0.006f), Bore);                        // bore
    a.Add(box, Place({0, 0.046f, 0.128f}, {}, {0.004f, 0.006f, 0.008f}), Steel);            // front sight
    a.Add(box, Place({0, 0.046f, -0.042f}, {}, {0.018f, 0.006f, 0.008f}), Steel);           // rear sight
}

// The frame the hand holds: dust cover, grip, trigger guard and trigger.
void AddFrame(MeshAssembly& a) {
    const Mesh box = shapes::Box();
    a.Add(box, Place({0, -0.002f, 0.05f}, {}, {0.026f, 0.024f, 0.15f}), Polymer);           // frame
    a.Add(box, Place({0, -0.062f, -0.022f}, {14, 0, 0}, {0.030f, 0.115f, 0.046f}), Polymer); // grip
    a.Add(box, Place({0, -0.034f, 0.036f}, {}, {0.007f, 0.005f, 0.05f}), Polymer);          // trigger guard
    a.Add(box, Place({0, -0.022f, 0.060f}, {}, {0.007f, 0.026f, 0.005f}), Polymer);
    a.Add(box, Place({0, -0.020f, 0.030f}, {12, 0, 0}, {0.004f, 0.018f, 0.006f}), Steel);   // trigger
}

// The magazine seated in the grip: only its base plate shows until it drops out.
void AddMagazine(MeshAssembly& a) {
    const Mesh box = shapes::Box();
    // Shares the grip's 14 degree tilt and is smaller on every axis, so it stays hidden inside. A
    // change to the grip's tilt or position has to be repeated here.
    a.Add(box, Place({0, -0.060f, -0.022f}, {14, 0, 0}, {0.022f, 0.110f, 0.036f}), Steel);  // body
    // Sits along the tilted grip axis: 59 mm below the grip's centre and 15 mm behind it, since 59
    // * tan(14°) is about 15.
    a.Add(box, Place({0, -0.121f, -0.037f}, {14, 0, 0}, {0.032f, 0.008f, 0.050f}), Polymer); // base plate
}

// Runs the given part functions on one assembly, so the same functions serve the whole pistol and
// its separate pieces, and they line up without offsets.
ModelRecipe HandgunRecipe(const std::string& file, std::initializer_list<void (*)(MeshAssembly&)> parts) {
    MeshAssembly a;
    for (auto add : parts) add(a);
    ModelRecipe recipe;
    recipe.file = file;
    recipe.mesh = a.Build();
    recipe.materials.push_back(Surface({0.22f, 0.23f, 0.25f, 1}, 0.65f));
    recipe.materials.push_back(Surface({0.08f, 0.08f, 0.08f, 1}, 0.2f));
    recipe.materials.push_back(Surface({0.01f, 0.01f, 0.01f, 1}, 0.0f));
    // Trimming from the end is right only while the unused slots are the last ones. The magazine
    // fills Steel and Polymer, so two sub-meshes remain and the Bore material is dropped.
    recipe.materials.resize(recipe.mesh.subMeshes.size());  // a part may use fewer slots
    return recipe;
}

}  // namespace

ModelRecipe Handgun() { return HandgunRecipe("handgun.gltf", {AddSlide, AddFrame}); }

std::vector<ModelRecipe> HandgunParts() {
    std::vector<ModelRecipe> parts;
    parts.push_back(HandgunRecipe("handgun_frame.gltf", {AddFrame}));
    parts.push_back(HandgunRecipe("handgun_slide.gltf", {AddSlide}));
    parts.push_back(HandgunRecipe("handgun_magazine.gltf", {AddMagazine}));
    return parts;
}

ModelRecipe LabelledBottle() {
    enum Slot { Glass, Label, Cap };
    MeshAssembly a;
    a.Add(shapes::Lathe({{0.035f, 0}, {0.038f, 0.01f}, {0.038f, 0.16f}, {0.030f, 0.19f}, {0.013f, 0.22f},
                         {0.012f, 0.27f}, {0.0135f, 0.28f}},
                        24),
          glm::mat4(1.0f), Glass);
    // The label's radius is 0.6 mm more than the glass body's 0.038, and its height range lies
    // within the straight wall from 0.01 to 0.16, so it never cuts into the glass.
    a.Add(shapes::Lathe({{0.0386f, 0.05f}, {0.0386f, 0.12f}}, 24, false), glm::mat4(1.0f), Label);
    // Starts 2 mm below the lip at 0.28 and is 1 mm wider, so it overlaps the neck and leaves no
    // gap.
    a.Add(shapes::Lathe({{0.0145f, 0.278f}, {0.0145f, 0.298f}}, 16), glm::mat4(1.0f), Cap);
    ModelRecipe recipe;
    recipe.file = "bottle.gltf";
    recipe.mesh = a.Build();
    recipe.materials.push_back(Surface({0.2f, 0.55f, 0.25f, 0.45f}, 0.95f, true));
    recipe.materials.push_back(Surface({0.92f, 0.86f, 0.7f, 1}, 0.1f));
    recipe.materials.push_back(Surface({0.78f, 0.62f, 0.2f, 1}, 0.7f));
    return recipe;
}

std::vector<ModelRecipe> LevelBottles() {
    std::vector<ModelRecipe> bottles;
    for (int kind = 0; kind < toolkit::kBottleKinds; ++kind) {
        const toolkit::BottleShape& shape = toolkit::BottleShapeOf(kind);
        ModelRecipe recipe;
        recipe.file = shape.model;
        // Smooth all round, so the glass rim follows the outline; the level gives the tint.
        recipe.mesh = shapes::Lathe(shape.outline, 24);
        recipe.materials.push_back(Surface({0.5f, 0.7f, 0.6f, 0.5f}, 0.95f, true));
        bottles.push_back(std::move(recipe));
    }
    return bottles;
}

std::vector<ModelRecipe> GlassShards() {
    constexpr float kWallRadius = 0.06f;  // metres: the shards curve as a bottle's body does
    std::vector<ModelRecipe> shards;
    for (int shape = 0; shape < toolkit::kShardShapes; ++shape) {
        // The bend below treats x as the thickness, y as the height and z as the distance along
        // the wall.
        Mesh mesh = Extrude(toolkit::ShardOutline(shape), toolkit::kShardThickness);
        // Wrap the flat piece round the wall: z becomes arc length on a cylinder about y.
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            glm::vec3& p = mesh.positions[i];
            glm::vec3& n = mesh.normals[i];
            // The cylinder's axis stands at x = kWallRadius, so the piece's origin stays put. A
            // point at x = 0, z = 0.03 gets an angle of 0.5 rad and lands near x = 0.0074, z =
            // 0.0288.
            const float angle = p.z / kWallRadius, c = std::cos(angle), s = std::sin(angle);
            // Greater x means nearer the axis, so thickness turns into a smaller radius.
            const float r = kWallRadius - p.x;
            p = {kWallRadius - r * c, p.y, r * s};
            // Normals turn by the same angle as their point but are not shifted. The right side is
            // built in full before it is assigned, so both sums read the old n.x and n.z.
            n = {n.x * c + n.z * s, n.y, -n.x * s + n.z * c};
        }
        ModelRecipe recipe;
        recipe.file = toolkit::ShardModel(shape);
        recipe.mesh = std::move(mesh);
        recipe.materials.push_back(Surface({0.5f, 0.7f, 0.6f, 0.5f}, 0.95f, true));
        shards.push_back(std::move(recipe));
    }
    return shards;
}

ModelRecipe Casing() {
    MeshAssembly a;
    a.Add(shapes::Lathe({{0.0045f, 0}, {0.0048f, 0.001f}, {0.0048f, 0.016f}, {0.0043f, 0.019f}, {0.0043f, 0.02f}}, 16),
          glm::mat4(1.0f), 0);
    ModelRecipe recipe;
    recipe.file = "casing.gltf";
    recipe.mesh = a.Build();
    recipe.materials.push_back(Surface({0.82f, 0.62f, 0.26f, 1}, 0.8f));
    return recipe;
}

std::vector<ModelRecipe> AllModels() {
    std::vector<ModelRecipe> all;
    all.push_back(Handgun());
    // Recipes must be moved, as their unique_ptr materials rule out copying.
    for (ModelRecipe& part : HandgunParts()) all.push_back(std::move(part));
    all.push_back(LabelledBottle());
    for (ModelRecipe& bottle : LevelBottles()) all.push_back(std::move(bottle));
    for (ModelRecipe& shard : GlassShards()) all.push_back(std::move(shard));
    // Slots 0 to 11 give the prefixes gun_0 to gun_11. ReportGuns in main.cpp counts to
    // toolkit::kGunSlots, so a change in the number of guns concerns both loops.
    for (int slot = 0; slot < 12; ++slot)
        for (ModelRecipe& part : GunRecipes("gun_" + std::to_string(slot), DesignGun(slot).parts)) all.push_back(std::move(part));
    all.push_back(Casing());
    all.push_back(Cowboy());
    return all;
}

}  // namespace gf::meshgen
