#pragma once
// The one palette of every screen: warm desert paper and wood, as in the levels. Each text
// colour is picked to stand at least 4.5:1 (relative luminance) against what it is drawn
// on: ink on paper and on gold, white or paper on the woods, green, red and sky.
#include <glm/glm.hpp>

namespace toolkit::colour {

inline constexpr glm::vec4 kInk{0.16f, 0.09f, 0.04f, 1.0f};
inline constexpr glm::vec4 kPaper{0.96f, 0.88f, 0.70f, 0.97f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kWood{0.50f, 0.31f, 0.16f, 1.0f};
inline constexpr glm::vec4 kDarkWood{0.30f, 0.18f, 0.09f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kGreen{0.16f, 0.45f, 0.20f, 1.0f};
inline constexpr glm::vec4 kRed{0.72f, 0.18f, 0.12f, 1.0f};
inline constexpr glm::vec4 kSky{0.20f, 0.38f, 0.66f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The HUD's backs over the level's sky and sand: dark enough for light text on any of them.
inline constexpr glm::vec4 kHudBack{0.1f, 0.06f, 0.03f, 0.8f};
inline constexpr glm::vec4 kHudCaption{0.95f, 0.85f, 0.6f, 1.0f};

// Relative luminance of a colour (its alpha ignored), as used for contrast ratios.
float Luminance(glm::vec4 c);
// (lighter + 0.05) / (darker + 0.05).
float Contrast(glm::vec4 a, glm::vec4 b);
// White or ink, whichever stands out more on `back`.
glm::vec4 TextOn(glm::vec4 back);

}  // namespace toolkit::colour
