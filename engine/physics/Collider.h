#pragma once
// A collision volume on a scene object. Its layer and tag are its object's.
//
// A collider under a live Rigidbody (on its own object or a parent) is part of that body;
// otherwise it is a static collision object that follows its object wherever it is moved.
// A trigger never blocks anything: it reports overlaps through OnTriggerEnter and is only
// hit by rays that ask for triggers.
//
// A collider enters the physics world at the first query or step after it became live, so
// fields set right after AddComponent count. Later changes to the fields and moves or
// scale changes of the object are noticed at each sync; only a change to the contents of
// a MeshCollider's points (same count) or of its mesh needs Refresh(), and so does a
// collider refused for unusable fields once they are fixed.
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class btCollisionShape;

namespace gf {

struct ColliderSlot;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape in the object's local space

    static void Reflect(TypeBuilder<Collider>& t);

    const std::string& tag() const;
    int layer() const;
    // True while the collider takes part in the physics world.
    bool inWorld() const { return slot_ != nullptr; }
    // The live body the collider is part of, else nullptr.
    Rigidbody* attachedRigidbody() const;
    // Reads the shape fields again (after code changed them).
    void Refresh();

    // The shape's own fields as numbers, compared at each sync.
    using ShapeFields = std::array<float, 4>;
    virtual ShapeFields Fields() const = 0;
    // The shape at the given world scale of the object, centred at the local origin (the
    // centre offset is applied by the caller). nullptr, with the reason logged, when the
    // fields are not usable; the collider then stays out of the world.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // "BoxCollider on 'Level/Wall'": the start of every message about this collider.
    std::string Describe() const;

private:
    friend class PhysicsWorld;
    ColliderSlot* slot_ = nullptr;
    bool pending_ = false;  // live, waiting to be built at the next query or step
};

}  // namespace gf
