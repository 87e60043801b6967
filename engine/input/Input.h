#pragma once
// Input for one frame: touches (the mouse acts as touch 0 on desktop), keys, and the
// pointer. Positions are pixels from the bottom-left of the screen. Events come from SDL
// in windowed runs and from the automation driver (Inject*) in any run; both are applied
// at the start of the frame (the Input system's OnFrameStart), injected ones first.
//
// A touch shows Began for one frame, then Moved or Stationary while held, then Ended (or
// Canceled) for exactly one frame. A key's down and up edges last one frame each. Two
// events that would cancel out within one frame (a tap that begins and ends, a key
// pressed and released) are split: the later one and everything queued after it wait
// for the next frame, so no phase and no edge is ever lost.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;

namespace gf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
};

namespace input {

// Touches of this frame in the order they began, ended ones included for the frame they ended in.
const std::vector<Touch>& Touches();
int TouchCount();
// Pixels from the bottom-left; follows the mouse and injected touch 0.
glm::vec2 MousePosition();

// Key names: "space", "escape", "back" (Android back = escape), "a".."z", "0".."9",
// "left", "right", "up", "down", "return", "f11". An unknown name logs an error once
// and reads as not pressed.
bool GetKey(std::string_view key);
bool GetKeyDown(std::string_view key);
bool GetKeyUp(std::string_view key);
bool IsKeyName(std::string_view key);

// A full-screen overlay (an advertisement) takes the keyboard: while it is captured,
// GetKey, GetKeyDown and GetKeyUp read every key as up, and only the overlay reads its
// presses, through CapturedKeyDown. Reset releases it.
void CaptureKeys(bool captured);
bool CapturedKeyDown(std::string_view key);

// Queued for the next frame start. A negative finger id or an unknown key is logged and dropped.
void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
void InjectKey(std::string_view key, bool down);

// Every SDL event the input system polls goes to the hooks first, in the order they were
// added (the window handles its own events this way). The id removes the hook again.
using EventHook = std::function<void(const SDL_Event&)>;
int AddEventHook(EventHook hook);
void RemoveEventHook(int id);

// Forgets touches, keys and queued events (a newly installed input layer starts clean).
void Reset();

}  // namespace input
}  // namespace gf
