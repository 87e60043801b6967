#pragma once
// Meshes by name, made or loaded once and shared: the built-in shapes, lathes (keyed by
// their profile) and glTF files under assets/models with the materials and the skin they bring.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Skin.h"

namespace gf {

struct Model {
    std::shared_ptr<const Mesh> mesh;
    std::vector<Material*> materials;  // one per sub-mesh; empty for built-in shapes
    std::vector<std::unique_ptr<Material>> ownedMaterials;
    std::shared_ptr<const Skin> skin;  // skinned models only
};

namespace models {

// A built-in shape ("box", "sphere", ...) or a glTF file name under assets/models.
// nullptr when it cannot be had; the reason is logged once per name.
std::shared_ptr<const Model> Get(const std::string& name);
std::shared_ptr<const Model> Lathe(const std::vector<glm::vec2>& profile, int segments);
// Reads a .gltf or .glb file (any path) without caching; false with `error` set.
bool LoadGltf(const std::string& path, Model& out, std::string& error);
// An asset's glTF, read through the asset file layer with the files it names.
bool LoadGltfAsset(const std::string& name, Model& out, std::string& error);
// The same from the bytes of a .gltf or .glb file held in memory; `label` names it in messages.
bool LoadGltfBytes(const std::string& bytes, const std::string& label, Model& out, std::string& error);

}  // namespace models
}  // namespace gf
