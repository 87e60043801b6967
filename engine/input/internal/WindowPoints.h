#pragma once
// SDL reports the mouse in window points from the top-left and fingers as fractions of the
// window; the game counts drawable pixels from the bottom-left. On a high-density display
// the two differ (a 2x phone has two pixels per point), so touches land where they are
// drawn only when they are scaled by the drawable size over the window size.
#include <glm/glm.hpp>

namespace gf::input {

struct WindowSizes {
    glm::vec2 points{0.0f};  // SDL's window coordinates
    glm::vec2 pixels{0.0f};  // drawable size
};

// A point of the window (SDL's x, y) in drawable pixels from the bottom-left.
glm::vec2 PixelsFromPoints(const WindowSizes& sizes, glm::vec2 point);
// A finger's place as SDL gives it (0..1 across and down the window) in drawable pixels.
glm::vec2 PixelsFromFinger(const WindowSizes& sizes, glm::vec2 fraction);

}  // namespace gf::input
