#pragma once
// Input for one frame: touches (the mouse acts as touch 0 on desktop), keys, game
// controllers' buttons and sticks, and the pointer. Positions are pixels from the bottom-left of the screen. Events come from SDL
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

enum class PadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    DpadUp, DpadDown, DpadLeft, DpadRight
};
enum class PadStick { Left, Right };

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

// A full-screen overlay (an advertisement) takes the keyboard and the pads: while they are
// captured, GetKey, GetKeyDown, GetKeyUp and the pad's buttons read as up and its sticks as
// centred, and only the overlay reads the key presses (a pad's twins of them included),
// through CapturedKeyDown. Reset releases it.
void CaptureKeys(bool captured);
bool CapturedKeyDown(std::string_view key);

// Game controllers, through SDL's controller mappings; every connected pad acts as one, and
// pads come and go while the game runs. A button has a key's one-frame down and up edges;
// the triggers are buttons, down past half way. The pad's A, B and D-pad also read as the
// keys return, escape (the back key) and the arrows, so the menus and every back handler
// take a pad as they take the keyboard. Sticks are -1..1 on each axis, x right, y up; a
// small dead zone round the centre reads as 0, and the rest is stretched to start there.
bool GetPadButton(PadButton button);
bool GetPadButtonDown(PadButton button);
bool GetPadButtonUp(PadButton button);
glm::vec2 GetPadStick(PadStick stick);

// Queued for the next frame start. A negative finger id or an unknown key is logged and dropped.
void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
void InjectKey(std::string_view key, bool down);
void InjectPadButton(PadButton button, bool down);
void InjectPadStick(PadStick stick, glm::vec2 position);  // clamped to -1..1 per axis

// Every SDL event the input system polls goes to the hooks first, in the order they were
// added (the window handles its own events this way). The id removes the hook again.
using EventHook = std::function<void(const SDL_Event&)>;
int AddEventHook(EventHook hook);
void RemoveEventHook(int id);

// Forgets touches, keys and queued events (a newly installed input layer starts clean).
void Reset();

}  // namespace input
}  // namespace gf
