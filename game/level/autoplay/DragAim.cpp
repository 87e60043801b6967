#include "game/level/autoplay/DragAim.h"

namespace glassfire::autoplay {

void DragAim::Begin(glm::vec2 position) {
    finger_ = position;
    reference_ = position;
}

void DragAim::Followed() { reference_ = (reference_ + finger_) * 0.5f; }

glm::vec2 DragAim::Pending(float sensitivity, float frameTime) const {
    // The gap halves every frame: gap + gap/2 + ... = 2 gap, each pixel worth s x dt degrees.
    return 2.0f * (finger_ - reference_) * sensitivity * frameTime;
}

glm::vec2 DragAim::Plan(glm::vec2 degrees, float sensitivity, float frameTime) const {
    const float perPixel = sensitivity * frameTime;
    if (perPixel <= 0.0f) return finger_;
    // The next step turns (finger + move - reference) x s x dt, and the rest follows by halves:
    // in all 2 (finger + move - reference) s dt = pending + 2 move s dt.
    const glm::vec2 left = degrees - Pending(sensitivity, frameTime);
    return finger_ + left / (2.0f * perPixel);
}

}  // namespace glassfire::autoplay
