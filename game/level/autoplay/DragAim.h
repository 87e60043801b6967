#pragma once
// Turns a wanted change of the aimed angles into finger moves for the touch aiming, which
// turns by (finger move since its trailing reference point) x sensitivity x frame time and
// then moves the reference point halfway to the finger. A finger held still after a move
// of d pixels therefore turns 2 d x sensitivity x frame time in all; this keeps a mirror of
// the reference point and plans each move with that in mind.
#include <glm/glm.hpp>

namespace glassfire::autoplay {

class DragAim {
public:
    // The finger goes down at `position` (pixels, origin bottom-left): no turn yet.
    void Begin(glm::vec2 position);
    // The aiming read the finger this frame (it does so every playing frame while held).
    void Followed();
    // Where to put the finger next so the aim turns by `degrees` (yaw, pitch) in all.
    glm::vec2 Plan(glm::vec2 degrees, float sensitivity, float frameTime) const;
    // The finger was put at `position`.
    void MovedTo(glm::vec2 position) { finger_ = position; }
    // The turn still to come from the gap between finger and reference point, degrees.
    glm::vec2 Pending(float sensitivity, float frameTime) const;

    glm::vec2 finger() const { return finger_; }

private:
    glm::vec2 finger_{0.0f};
    glm::vec2 reference_{0.0f};
};

}  // namespace glassfire::autoplay
