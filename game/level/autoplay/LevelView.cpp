#include "game/level/autoplay/LevelView.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace glassfire::autoplay {

LevelView::LevelView(const gf::Camera& camera) {
    const float halfHeight = glm::radians(camera.fieldOfView) * 0.5f;
    // The picture's half width subtends atan(tan(half height) x aspect), not half height x aspect.
    const float halfWidth = std::atan(std::tan(halfHeight) * camera.aspect());
    halfAngles_ = glm::degrees(glm::vec2(halfWidth, halfHeight));
}

bool LevelView::Contains(glm::vec2 yawPitch) const {
    return std::abs(yawPitch.x) <= halfAngles_.x && std::abs(yawPitch.y) <= halfAngles_.y;
}

}  // namespace glassfire::autoplay
