#pragma once
// The level's canvas: HUD, crosshair, hit marker, objective, pause, loss and win screens,
// rate prompt and notices.
#include <string>
#include <vector>

#include "Builders.h"

namespace levelgen {

// The crosshair in the middle of the screen, "Crosshair".
J Crosshair();
// A HUD counter: a dark back, a caption and the number in its child "Count".
J Counter(const std::string& name, const Box& box, const std::string& caption, const std::string& value);
// "Sensitivity" under Canvas/Hud, turning the touch aiming of Player/View.
J SensitivitySlider();

// The canvas at the scene root "Canvas".
J BuildCanvas();
// Clips of the UI animations (stars, crosshair, hit marker, notices).
bool WriteUiAnimation(const std::string& assetDir);

}  // namespace levelgen
