#pragma once
// Screen-space UI pieces of the front end: layout boxes, panels, labels, buttons that
// click, sliders and filled images, all in the engine's scene-file JSON.
#include <string>
#include <vector>

#include "tools/common/UiJson.h"

namespace frontgen {

// The shared scene-file and UI builders, by their short names.
using namespace toolkit;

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

// The screens' Back button in their top-left corner, which keeps clear of a notch by
// itself (most screens put it over a full-screen shade).
J BackButton();

// A full-screen root canvas drawn above canvases of lower sortingOrder.
J RootCanvas(const std::string& name, int sortingOrder, std::vector<J> extraComponents, std::vector<J> children);

}  // namespace frontgen
