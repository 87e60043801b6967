/*
 * Slides a node along a sine wave and derives its roll from the same offset, so position and angle
 * stay matched. Both are rebuilt on each physics tick from the pose stored by OnStart, which also
 * decides once whether rolling is possible.
 */
#include "game/props/RotationWithMovement.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace glassfire {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

void RotationWithMovement::Reflect(gf::TypeBuilder<RotationWithMovement>& t) {
    t.Field("Speed", &RotationWithMovement::Speed)
        .Field("lengthToMove", &RotationWithMovement::lengthToMove)
        .Field("dir", &RotationWithMovement::dir)
        .Field("moveDir", &RotationWithMovement::moveDir)
        .Field("radius", &RotationWithMovement::radius);
}

void RotationWithMovement::OnStart() {
    startPos_ = transform().localPosition;
    initialRot_ = transform().localRotation;
    // Guards the normalize and the division in OnFixedUpdate. A negative radius passes and
    // reverses the roll.
    canRoll_ = glm::dot(dir, dir) > 0.0f && radius != 0.0f;
    if (!canRoll_)
        gf::log::Error("{}: RotationWithMovement needs a non-zero `dir` and `radius`; it slides without rolling",
                       gameObject().path());
}

void RotationWithMovement::OnFixedUpdate() {
    const float a = float(std::sin(world().time().gameClock * Speed)) * lengthToMove;
    transform().localPosition = startPos_ + moveDir * a;
    if (!canRoll_) return;
    // An offset of 7.5 on a radius of 7.5 is one radian, so the node stands at about -57.3
    // degrees. The roll counts only `a`, so it matches the real travel when moveDir has unit
    // length.
    const float degrees = -(a * kDegreesPerRadian / radius);
    transform().localRotation = initialRot_ * glm::angleAxis(glm::radians(degrees), glm::normalize(dir));
}

}  // namespace glassfire
