/*
 * Connects a body component to its slot in the physics world. Enabling and disabling add and
 * remove it, while the other calls change plain fields or the slot's Bullet body. slot_ is null
 * while the body is not simulated, so code that reaches for the Bullet body tests it first. Forces
 * and moves wait here for the next step; impulses alter velocity at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace gf {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Op("Sleep", &Rigidbody::Sleep)
        .Op("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->RemoveBody(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    // Falls back to 1 for a mass that is not positive, so the division below never meets zero.
    const float m = PhysicsWorld::UsableMass(*this);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // With mass 2, an acceleration of 3 adds a force of 6, and an impulse of 6 adds 3 to
        // velocity.
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::Sleep() {
    velocity = glm::vec3(0.0f);
    angularVelocity = glm::vec3(0.0f);
    // Forces gathered since the last step would otherwise set the body moving again.
    pendingForce_ = glm::vec3(0.0f);
    if (!slot_ || isKinematic) return;
    // Handed over here, so the next step does not take the stop for a change and wake it.
    slot_->givenVelocity = slot_->givenAngularVelocity = glm::vec3(0.0f);
    slot_->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    slot_->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Forced, because Bullet's plain setActivationState ignores the request on a body whose
    // deactivation is disabled.
    slot_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (slot_ && !isKinematic) slot_->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return slot_ && slot_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!slot_) {  // not simulated: nothing to sweep
        transform().SetPosition(position);
        return;
    }
    // Only the latest target is kept: a second call before the step replaces the first.
    hasPendingMove_ = true;
    pendingMove_ = position;
}

}  // namespace gf
