#pragma once
// The automation driver's input commands, applied at the next frame start like real events:
//   {"op": "touch", "id": 0, "phase": "began|moved|stationary|ended|canceled", "x": 100, "y": 200}
//   {"op": "key", "key": "space", "down": true}
//   {"op": "pad", "button": "start", "down": true}   (names as PadButtonIndex reads them)
//   {"op": "pad", "stick": "right", "x": 1.0, "y": 0.0}   (-1..1, y up; stays until moved again)
//   {"op": "window", "event": "focus_lost|focus_gained|minimized|restored"} (windowed runs)
// Positions are pixels from the bottom-left.
namespace gf::input {

void RegisterDriverCommands();

}  // namespace gf::input
