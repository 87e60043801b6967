#pragma once
// The collider shapes. Sizes are in the object's local units and scale with the object;
// a round shape takes the largest scale across its round section.
#include <vector>

#include "engine/physics/Collider.h"

namespace gf {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full edge lengths

    static void Reflect(TypeBuilder<BoxCollider>& t);
    ShapeFields Fields() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void Reflect(TypeBuilder<SphereCollider>& t);
    ShapeFields Fields() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the height: 0 x, 1 y, 2 z

    static void Reflect(TypeBuilder<CapsuleCollider>& t);
    ShapeFields Fields() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

// Round section across x and z, height along y.
class CylinderCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    static void Reflect(TypeBuilder<CylinderCollider>& t);
    ShapeFields Fields() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

// The convex hull of `points`, or of the vertices of a MeshSource on the same object when
// `points` is empty.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> points;  // local space

    static void Reflect(TypeBuilder<MeshCollider>& t);
    ShapeFields Fields() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> HullPoints() const;
};

}  // namespace gf
