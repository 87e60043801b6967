#pragma once
// Offered by a component that holds mesh vertices (a mesh filter). A MeshCollider on the
// same object whose own `points` list is empty takes its convex hull from these.
#include <vector>

#include <glm/glm.hpp>

namespace gf {

class MeshSource {
public:
    virtual ~MeshSource() = default;
    // Vertex positions in the object's local space.
    virtual std::vector<glm::vec3> CollisionPoints() const = 0;
};

}  // namespace gf
