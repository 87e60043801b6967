#pragma once
// The models the game can draw from assets/models, built from shapes in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Skin.h"

namespace gf::meshgen {

struct ModelRecipe {
    std::string file;  // under assets/models
    Mesh mesh;
    std::vector<std::unique_ptr<Material>> materials;  // one per sub-mesh
    std::shared_ptr<const Skin> skin;                   // skinned models only
};

// A pistol about 0.2 m long: barrel along +z, sights up, the grip's top at the origin.
ModelRecipe Handgun();
// The same pistol in the parts that move apart: frame, slide and magazine, each in the
// pistol's own space, so placed at one origin they make the whole gun.
std::vector<ModelRecipe> HandgunParts();
// A glass bottle 0.3 m tall standing on the origin, with a paper label and a metal cap.
ModelRecipe LabelledBottle();
// The levels' bottles, one per kind of tools/common/Bottles.h, in one glass material.
std::vector<ModelRecipe> LevelBottles();
// The broken bottle's shards (tools/common/Bottles.h), bent to a bottle's curve.
std::vector<ModelRecipe> GlassShards();
// A spent brass cartridge case 2 cm long, standing on the origin.
ModelRecipe Casing();

std::vector<ModelRecipe> AllModels();

}  // namespace gf::meshgen
