#pragma once
// The level's canvas: HUD, crosshair, hit marker, objective, pause, loss and win screens,
// rate prompt and notices.
#include <string>
#include <vector>

#include "Builders.h"

namespace levelgen {

inline constexpr glm::vec4 kScopeButtonColour{0.20f, 0.38f, 0.66f, 0.9f};  // sky blue
inline constexpr glm::vec4 kFireButtonColour{0.72f, 0.18f, 0.12f, 0.9f};

// The crosshair in the middle of the screen, "Crosshair".
J Crosshair();
// A HUD counter: a dark back, a caption and the number in its child "Count".
J Counter(const std::string& name, const Box& box, const std::string& caption, const std::string& value);
// The dark back under the sensitivity slider, so its caption reads over the sky.
J AimBack();
// "Sensitivity" under Canvas/Hud, turning the touch aiming of Player/View.
J SensitivitySlider();

// The canvas at the scene root "Canvas".
J BuildCanvas();
// Clips of the UI animations (stars, crosshair, hit marker, notices).
bool WriteUiAnimation(const std::string& assetDir);

}  // namespace levelgen
