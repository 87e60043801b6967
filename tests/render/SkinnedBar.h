#pragma once
// A skinned test model: a bar 2 m tall on two joints, "Root" at the origin and "Root/Tip"
// 1 m up. Below 0.8 m the bar follows the root, above 1.2 m the tip, and between them both
// in proportion, half and half at 1 m. Written as models/bar.gltf under an asset folder.
#include <string>

#include "engine/render/MeshShapes.h"
#include "engine/render/Skin.h"
#include "tools/meshgen/GltfWriter.h"
#include "tools/meshgen/MeshAssembly.h"

namespace gf::test {

inline Skin BarSkin() {
    Skin skin;
    skin.joints.push_back({"Root", -1, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f), glm::mat4(1.0f)});
    skin.joints.push_back({"Tip", 0, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                           glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, 0))});
    return skin;
}

inline meshgen::VertexWeights BarWeights(glm::vec3 p) {
    const float tip = glm::clamp((p.y - 0.8f) / 0.4f, 0.0f, 1.0f);
    return {glm::u16vec4(0, 1, 0, 0), {1.0f - tip, tip, 0.0f, 0.0f}};
}

inline Mesh BarMesh() {
    meshgen::MeshAssembly a;
    // A box of 0.2 x 2 x 0.2 split into ten rows, so there are vertices to bend along it.
    for (int row = 0; row < 10; ++row)
        a.Add(shapes::Box(), meshgen::Place({0, 0.1f + 0.2f * float(row), 0}, {}, {0.2f, 0.2f, 0.2f}), 0, BarWeights);
    return a.Build();
}

// False with `error` set when the file cannot be written.
inline bool WriteBar(const std::string& assetDir, const Material& material, std::string& error) {
    const Skin skin = BarSkin();
    return meshgen::WriteGltf(assetDir + "/models/bar.gltf", BarMesh(), {&material}, error, &skin);
}

}  // namespace gf::test
