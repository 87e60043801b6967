#include "game/player/AimRotation.h"

#include <algorithm>

namespace glassfire {

float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // Not std::clamp: limits set the wrong way round in a scene must not be undefined.
    return std::min(std::max(angle, min), max);
}

glm::quat AimedRotation(const glm::quat& original, float yaw, float pitch) {
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat tilt = glm::angleAxis(glm::radians(pitch), glm::vec3(-1.0f, 0.0f, 0.0f));
    return original * turn * tilt;
}

}  // namespace glassfire
