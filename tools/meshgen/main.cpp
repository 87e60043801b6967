// meshgen: writes the game's glTF models into <asset dir>/models, then reads each back
// through the engine's loader to prove it loads, and the cowboy's clips and controller
// into <asset dir>/anim. Run: meshgen <asset dir>.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/Model.h"
#include "tools/meshgen/Cowboy.h"
#include "tools/common/Guns.h"
#include "tools/meshgen/GltfWriter.h"
#include "tools/meshgen/GunDesigns.h"
#include "tools/meshgen/Models.h"

namespace {

// Compares axis by axis: each difference must be under 2 mm, so an offset of 1.5 mm on all three
// axes still passes. A NaN on any axis fails.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(0.002f))); }

// Each gun's triangles, and whether its models fill the envelope the scene tools place it by.
bool ReportGuns() {
    bool ok = true;
    for (int slot = 0; slot < toolkit::kGunSlots; ++slot) {
        const gf::meshgen::GunDesign design = gf::meshgen::DesignGun(slot);
        // Starts inside out, so the first vertex replaces both corners. A gun without vertices
        // keeps these values and fails the envelope check.
        glm::vec3 lo(1e9f), hi(-1e9f);
        std::size_t triangles = 0;
        // The three assemblies are measured together without offsets, which relies on their
        // sharing the gun's own space. Pointers avoid copying them.
        for (const gf::meshgen::MeshAssembly* part : {&design.parts.body, &design.parts.magazine, &design.parts.slider}) {
            const gf::Mesh mesh = part->Build();
            triangles += mesh.triangleCount();
            for (const glm::vec3& p : mesh.positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        std::printf("gun %d: %zu triangles, %.2f m long\n", slot, triangles, double(hi.z - lo.z));
        const toolkit::GunEnvelope& e = toolkit::GunEnvelopeOf(slot);
        if (!Near(e.muzzle, design.muzzle) || !Near(e.min, lo) || !Near(e.max, hi)) {
            // Prints muzzle, min and max in the order compared above, laid out as an initializer
            // row with four decimals.
            std::fprintf(stderr, "gun %d strays from its envelope in tools/common/Guns.cpp; it measures\n"
                                 "    {{%.4ff, %.4ff, %.4ff}, {%.4ff, %.4ff, %.4ff}, {%.4ff, %.4ff, %.4ff}},\n",
                         slot, double(design.muzzle.x), double(design.muzzle.y), double(design.muzzle.z), double(lo.x), double(lo.y),
                         double(lo.z), double(hi.x), double(hi.y), double(hi.z));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: meshgen <asset dir>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "models";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    for (const gf::meshgen::ModelRecipe& recipe : gf::meshgen::AllModels()) {
        const std::string path = (folder / recipe.file).string();
        // Borrowed pointers: the recipe keeps ownership and outlives this list, which is rebuilt
        // for each model.
        std::vector<const gf::Material*> materials;
        for (const auto& m : recipe.materials) materials.push_back(m.get());
        std::string error;
        gf::Model loaded;
        // The || makes the loader run only after a successful write, so an older file at that path
        // is not read back in place of a failed one. Either step leaves its message in the same
        // string, and a failure skips just this model.
        if (!gf::meshgen::WriteGltf(path, recipe.mesh, materials, error, recipe.skin.get()) ||
            !gf::models::LoadGltf(path, loaded, error)) {
            std::fprintf(stderr, "%s: %s\n", recipe.file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        // Counts come from the model read back, not from the recipe, so they show what the loader
        // made of the file.
        std::printf("%s: %zu vertices, %zu triangles, %zu materials, %zu joints\n", path.c_str(), loaded.mesh->positions.size(),
                    loaded.mesh->triangleCount(), loaded.materials.size(), loaded.skin ? loaded.skin->joints.size() : 0);
    }
    // Adds one failure however many guns stray; the details are already on stderr.
    if (!ReportGuns()) ++failures;
    const std::filesystem::path anim = std::filesystem::path(argv[1]) / "anim";
    std::filesystem::create_directories(anim, ec);
    for (const gf::meshgen::AnimFile& f : gf::meshgen::CowboyAnimation()) {
        std::ofstream out(anim / f.file);
        out << f.json.dump(2) << "\n";
        // A stream that failed to open ignores the writes and stays failed, so this one test also
        // covers a missing folder.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (anim / f.file).c_str());
            ++failures;
        }
    }
    // Exit codes: 0 when all went well, 1 when a model, envelope or animation file failed, 2 for
    // wrong usage.
    return failures == 0 ? 0 : 1;
}
