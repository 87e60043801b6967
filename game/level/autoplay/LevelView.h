#pragma once
// What the player sees looking straight ahead from the spot the level puts them on: the
// levels are laid out so that everything meant to be shot is in it, and whatever is kept
// out of play (bottles waiting or parked by a thrower) is outside it. Directions are given
// as yaw and pitch in degrees from that straight-ahead view (see MouseLooking's aimed angles).
#include <glm/glm.hpp>

namespace gf {
class Camera;
}

namespace glassfire::autoplay {

class LevelView {
public:
    LevelView() = default;
    // The view of `camera` at its current field of view and aspect.
    explicit LevelView(const gf::Camera& camera);
    // A view that holds every direction, for an eye without a camera.
    static LevelView Everything() { return LevelView(glm::vec2(180.0f, 90.0f)); }

    bool Contains(glm::vec2 yawPitch) const;

private:
    explicit LevelView(glm::vec2 halfAngles) : halfAngles_(halfAngles) {}

    glm::vec2 halfAngles_{0.0f};  // half the width and height of the view, degrees
};

}  // namespace glassfire::autoplay
