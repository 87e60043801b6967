#pragma once
// Input for one frame: touches (the mouse acts as touch 0 on desktop), keys, and the
// pointer. Positions are pixels from the bottom-left of the screen. Events come from SDL
// in windowed runs and from the automation driver (Inject*) in any run; both are applied
// at the start of the frame (the Input system's OnFrameStart).
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace gf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
};

namespace input {

// Touches of this frame, ended ones included for the frame they ended in.
const std::vector<Touch>& Touches();
int TouchCount();
// Key names: "space", "escape", "back" (Android back = escape), "a".."z", "0".."9",
// "left", "right", "up", "down", "return", "f11".
bool GetKey(std::string_view key);
bool GetKeyDown(std::string_view key);
bool GetKeyUp(std::string_view key);

// Queued for the next frame start.
void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
void InjectKey(std::string_view key, bool down);

}  // namespace input
}  // namespace gf
