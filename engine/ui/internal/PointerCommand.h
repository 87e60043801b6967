#pragma once
// The driver's "pointer" command:
//   {"op": "pointer", "path": "Canvas/Hud/Fire", "action": "down" | "up" | "click"}
// sends that pointer event to the element as a finger on its centre would, and answers
// {"position": [x, y], "target": path of the object that handled it, "topmost": path of
// what a real finger there would hit (null when nothing)}.
//   {"op": "focus"}
// answers the control the keys have focused, {"path": ..., "bounds": [x, y, w, h]} in
// screen pixels, or {"path": null} while no focus is shown.
//   {"op": "controls"}
// answers every control a finger can press now (EventSystem::ReachableControls),
// {"controls": [{"path": ..., "bounds": [x, y, w, h], "worldSpace": false}, ...]}.
//   {"op": "bounds", "path": "Canvas/Hud/Time"}
// answers where a UI element is on screen, {"bounds": [x, y, w, h]} in pixels.
namespace gf::ui {

void RegisterPointerCommand();

}  // namespace gf::ui
