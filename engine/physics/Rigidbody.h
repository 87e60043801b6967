#pragma once
// A rigid body: the colliders on its object and on its children (down to the next body)
// form its shape. Its centre of mass is the object's origin.
//
// Between physics steps the fields are the truth: after each step the body's velocity is
// copied into `velocity` and `angularVelocity`; before the next step any change made to
// them is handed to the simulation. So `velocity = {}` really stops the body, and an
// impulse J changes `velocity` by J / mass at once.
//
// A dynamic body writes its pose to its object after every step; a pose written to the
// object by anyone else moves (teleports) the body, keeping its velocity. A dynamic body
// below another is simulated on its own: the one above does not carry it. A kinematic body
// follows its object and pushes dynamic bodies out of its way.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {

struct BodySlot;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // units per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // units per second, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kilograms
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;          // per second: speed decays as exp(-drag * seconds)
    float angularDrag = 0.05f;  // per second, for the spin
    glm::vec3 velocity{0.0f};         // units per second
    glm::vec3 angularVelocity{0.0f};  // radians per second about world axes

    static void Reflect(TypeBuilder<Rigidbody>& t);

    // At the centre of mass. Kinematic bodies ignore forces.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    // Stops the body until something touches it, WakeUp or a change of velocity.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Moves the body to a world position at the next physics step (a kinematic body
    // sweeps there, pushing what is in the way).
    void MovePosition(const glm::vec3& position);

    bool inWorld() const { return slot_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    BodySlot* slot_ = nullptr;
    glm::vec3 pendingForce_{0.0f};  // newtons for the next step
    bool hasPendingMove_ = false;
    glm::vec3 pendingMove_{0.0f};
};

}  // namespace gf
