#include "tools/meshgen/GunParts.h"

#include <cmath>

#include "engine/render/MeshShapes.h"
#include "tools/meshgen/Extrusion.h"

namespace gf::meshgen {
namespace {

struct FinishLook {
    glm::vec3 color;
    float smoothness;
};

// Metals stay light enough to catch the gun's own key light; woods are oiled.
constexpr FinishLook kFinishes[kFinishCount] = {
    {{0.46f, 0.47f, 0.50f}, 0.8f},  // Steel
    {{0.22f, 0.25f, 0.33f}, 0.85f}, // Blued
    {{0.80f, 0.80f, 0.78f}, 0.9f},  // Nickel
    {{0.82f, 0.64f, 0.28f}, 0.8f},  // Brass
    {{0.42f, 0.22f, 0.10f}, 0.4f},  // Walnut
    {{0.68f, 0.45f, 0.22f}, 0.4f},  // Maple
    {{0.13f, 0.13f, 0.14f}, 0.3f},  // Polymer
    {{0.90f, 0.86f, 0.74f}, 0.5f},  // Ivory
    {{0.02f, 0.02f, 0.02f}, 0.0f},  // Bore
};

// A part's model with one sub-mesh per finish it uses, in finish order.
ModelRecipe PartRecipe(const std::string& file, const MeshAssembly& part) {
    const Mesh all = part.Build();
    ModelRecipe recipe;
    recipe.file = file;
    for (int s = 0; s < all.subMeshCount(); ++s) {
        const SubMesh sub = all.subMesh(s);
        if (sub.indexCount == 0) continue;
        recipe.mesh.subMeshes.push_back({std::uint32_t(recipe.mesh.indices.size()), sub.indexCount});
        recipe.mesh.indices.insert(recipe.mesh.indices.end(), all.indices.begin() + sub.firstIndex,
                                   all.indices.begin() + sub.firstIndex + sub.indexCount);
        auto m = std::make_unique<Material>();
        m->color = glm::vec4(kFinishes[s].color, 1.0f);
        m->smoothness = kFinishes[s].smoothness;
        recipe.materials.push_back(std::move(m));
    }
    recipe.mesh.positions = all.positions;
    recipe.mesh.normals = all.normals;
    recipe.mesh.uvs = all.uvs;
    recipe.mesh.MarkChanged();
    return recipe;
}

}  // namespace

void Turned(MeshAssembly& a, Finish f, glm::vec3 start, const std::vector<glm::vec2>& profile, int segments) {
    // The lathe turns about y; a quarter turn about x lays its height along +z.
    a.Add(shapes::Lathe(profile, segments), Place(start, {90, 0, 0}), f);
}

void Rod(MeshAssembly& a, Finish f, glm::vec3 start, float radius, float length, int segments) {
    Turned(a, f, start, {{radius, 0.0f}, {radius, length}}, segments);
}

void Plate(MeshAssembly& a, Finish f, const std::vector<glm::vec2>& outlineZY, float width, float x) {
    a.Add(Extrude(outlineZY, width), Place({x, 0, 0}), f);
}

void BoreAt(MeshAssembly& a, glm::vec3 muzzle, float radius) { Rod(a, Bore, muzzle - glm::vec3(0, 0, 0.002f), radius, 0.0025f, 12); }

std::vector<glm::vec2> Raked(std::vector<glm::vec2> points, glm::vec2 pivot, float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    for (glm::vec2& p : points) {
        const glm::vec2 d = p - pivot;
        // Turning the bottom back: a point below the pivot moves to smaller z.
        p = pivot + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    }
    return points;
}

std::vector<glm::vec2> Bevelled(glm::vec2 min, glm::vec2 max, float bevel) {
    return {{min.x + bevel, min.y}, {max.x - bevel, min.y}, {max.x, min.y + bevel}, {max.x, max.y - bevel},
            {max.x - bevel, max.y}, {min.x + bevel, max.y}, {min.x, max.y - bevel}, {min.x, min.y + bevel}};
}

std::vector<ModelRecipe> GunRecipes(const std::string& name, const GunParts& parts) {
    std::vector<ModelRecipe> out;
    out.push_back(PartRecipe(name + "_body.glb", parts.body));
    out.push_back(PartRecipe(name + "_magazine.glb", parts.magazine));
    out.push_back(PartRecipe(name + "_slider.glb", parts.slider));
    return out;
}

}  // namespace gf::meshgen
