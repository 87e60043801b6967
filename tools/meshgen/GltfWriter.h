#pragma once
// Writes a mesh and one material per sub-mesh as a .gltf file with its buffer embedded, or
// as a binary .glb when the path ends so (a third smaller).
// Our axes are mirrored into glTF's (x flips, triangles turn around, texture v flips), the
// inverse of what the engine's loader does, so a written model loads back unchanged.
// With a skin, its joints become nodes (in the skin's order, parents first) and the mesh
// carries JOINTS_0 and WEIGHTS_0.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Skin.h"

namespace gf::meshgen {

// false with `error` set when the mesh and materials do not match or the file cannot be written.
bool WriteGltf(const std::string& path, const Mesh& mesh, const std::vector<const Material*>& materials,
               std::string& error, const Skin* skin = nullptr);

}  // namespace gf::meshgen
