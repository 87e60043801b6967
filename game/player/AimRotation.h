#pragma once
// The angle arithmetic of touch aiming. Degrees throughout.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace glassfire {

// Folds one turn back into (-360, 360) (once each way), then limits to [min, max].
float ClampAngle(float angle, float min, float max);

// The view's rotation for an aimed yaw (about up, positive turns right) and pitch (about
// the left axis (-1, 0, 0), positive tilts up), relative to its starting rotation.
glm::quat AimedRotation(const glm::quat& original, float yaw, float pitch);

}  // namespace glassfire
