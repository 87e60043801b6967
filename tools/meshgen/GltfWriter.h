#pragma once
// Writes a mesh and one material per sub-mesh as a .gltf file with its buffer embedded.
// Our axes are mirrored into glTF's (x flips, triangles turn around, texture v flips), the
// inverse of what the engine's loader does, so a written model loads back unchanged.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace gf::meshgen {

// false with `error` set when the mesh and materials do not match or the file cannot be written.
bool WriteGltf(const std::string& path, const Mesh& mesh, const std::vector<const Material*>& materials,
               std::string& error);

}  // namespace gf::meshgen
