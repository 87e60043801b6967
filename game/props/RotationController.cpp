/*
 * Rotates a node in one of two ways on the physics tick, with an optional extra spin on the frame
 * tick. Continuous mode adds to the current rotation, while swing mode rebuilds it from the
 * rotation stored by OnStart.
 */
#include "game/props/RotationController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace glassfire {

void RotationController::Reflect(gf::TypeBuilder<RotationController>& t) {
    t.Field("direction", &RotationController::direction)
        .Field("Speed", &RotationController::Speed)
        .Field("isConinues", &RotationController::isConinues)
        .Field("AngleToRotate", &RotationController::AngleToRotate)
        .Field("lastbullet", &RotationController::lastbullet);
}

void RotationController::OnStart() {
    initialRot_ = transform().rotation();
    if (!isConinues && glm::dot(direction, direction) == 0.0f)
        gf::log::Error("{}: RotationController swing needs a non-zero `direction`; the node does not swing",
                       gameObject().path());
}

void RotationController::OnFixedUpdate() {
    if (isConinues) {
        // With direction (0, 1, 0) and Speed 2 this is 2 degrees per tick, so changing the tick
        // rate changes the spin rate.
        transform().Rotate(direction * Speed, gf::Space::Self);
        return;
    }
    // A zero vector cannot be normalized; the result would put NaN into the rotation.
    if (glm::dot(direction, direction) == 0.0f) return;
    const float degrees = float(std::sin(world().time().gameClock * Speed)) * AngleToRotate;
    // Being absolute, this replaces whatever turn was added since the last tick, including the
    // `lastbullet` spin.
    transform().SetRotation(initialRot_ * glm::angleAxis(glm::radians(degrees), glm::normalize(direction)));
}

void RotationController::OnUpdate() {
    if (lastbullet) transform().Rotate(glm::vec3(0.0f, 0.0f, float(world().time().unscaledClock) * Speed), gf::Space::Self);
}

}  // namespace glassfire
