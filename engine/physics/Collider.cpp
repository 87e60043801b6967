/*
 * Ties a collider's time in the physics world to its component's enabled state, and reads tag and
 * layer straight from its object. Without a PhysicsWorld, enabling, disabling and refreshing do
 * nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace gf {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center).Op("Refresh", &Collider::Refresh);
}

const std::string& Collider::tag() const { return gameObject().tag; }
int Collider::layer() const { return gameObject().layer; }

// Null both while the collider has no slot and when its slot has no body, as for a static
// collider.
Rigidbody* Collider::attachedRigidbody() const { return slot_ && slot_->body ? slot_->body->rb : nullptr; }

std::string Collider::Describe() const { return TypeName() + " on '" + gameObject().path() + "'"; }

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->RemoveCollider(*this);
}

void Collider::Refresh() {
    if (!IsActiveAndEnabled()) return;  // built afresh on the next enable anyway
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) {
        // Removal comes first so that the add starts afresh from the current fields.
        physics->RemoveCollider(*this);
        physics->AddCollider(*this);
    }
}

}  // namespace gf
