#pragma once
// A model built from placed parts: each part is a mesh, a transform and a material slot;
// the result has one sub-mesh per slot, in slot order.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace gf::meshgen {

// The joints (up to four) and weights of a vertex of a skinned model, by its position.
struct VertexWeights {
    glm::u16vec4 joints{0};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};
using Weigh = std::function<VertexWeights(glm::vec3 position)>;

class MeshAssembly {
public:
    void Add(const Mesh& part, const glm::mat4& transform, int materialSlot);
    // A part of a skinned model: each placed vertex asks `weigh` for its joints.
    void Add(const Mesh& part, const glm::mat4& transform, int materialSlot, Weigh weigh);
    Mesh Build() const;

private:
    struct Part {
        Mesh mesh;
        glm::mat4 transform;
        int slot;
        Weigh weigh;  // empty: a rigid model's part
    };
    std::vector<Part> parts_;
};

// Shorthand for placing parts: translate * rotate (Euler degrees, our z-x-y order) * scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

}  // namespace gf::meshgen
