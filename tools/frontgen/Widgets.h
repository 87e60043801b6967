#pragma once
// Screen-space UI pieces of the front end: layout boxes, panels, labels, buttons that
// click, sliders and filled images, all in the engine's scene-file JSON.
#include <string>
#include <vector>

#include "tools/common/UiJson.h"

namespace frontgen {

// The shared scene-file and UI builders, by their short names.
using namespace toolkit;

// Colours of the front end: warm desert paper and wood, as in the levels.
namespace colour {
inline constexpr glm::vec4 kInk{0.16f, 0.09f, 0.04f, 1.0f};
inline constexpr glm::vec4 kPaper{0.96f, 0.88f, 0.70f, 0.97f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kWood{0.50f, 0.31f, 0.16f, 1.0f};
inline constexpr glm::vec4 kDarkWood{0.30f, 0.18f, 0.09f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kGreen{0.22f, 0.55f, 0.25f, 1.0f};
inline constexpr glm::vec4 kRed{0.72f, 0.18f, 0.12f, 1.0f};
inline constexpr glm::vec4 kSky{0.22f, 0.45f, 0.78f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace colour

J Stretched(const std::string& name, std::vector<J> components = {}, std::vector<J> children = {});
J Inactive(J object);

J Picture(const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color = colour::kWhite);
// A filled image (fillMethod: a FillMethod name, "Horizontal" or "Radial360") starting at fillAmount.
J FilledImage(const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color, const char* fillMethod,
              float fillAmount);

// The click sound as an action (through the menu controller, so the scene holds no
// reference into the splash scene's objects). Most menu operations click by themselves;
// the others start their button's list with Click().
J Click();
// The panel-open sound, played each time the screen it sits on is shown.
J PanelSound();
// An operation of the menu controller (object "MenuController") as an action.
J Menu(const std::string& op);
J Menu(const std::string& op, J arg);

// A horizontal slider at path (its own object path, for the fill and handle references).
J Slider(const std::string& name, const std::string& path, const Box& box, float min, float max, float value,
         std::vector<J> onValueChanged);

// A full-screen root canvas drawn above canvases of lower sortingOrder.
J RootCanvas(const std::string& name, int sortingOrder, std::vector<J> extraComponents, std::vector<J> children);

}  // namespace frontgen
