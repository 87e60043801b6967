#pragma once
// A model built from placed parts: each part is a mesh, a transform and a material slot;
// the result has one sub-mesh per slot, in slot order.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace gf::meshgen {

class MeshAssembly {
public:
    void Add(const Mesh& part, const glm::mat4& transform, int materialSlot);
    Mesh Build() const;

private:
    struct Part {
        Mesh mesh;
        glm::mat4 transform;
        int slot;
    };
    std::vector<Part> parts_;
};

// Shorthand for placing parts: translate * rotate (Euler degrees, our z-x-y order) * scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

}  // namespace gf::meshgen
