#pragma once
// The chosen hand of the controls (the saved record's controlType): 0 puts the fire and
// scope buttons on the right and aims with the rest of the screen, any other value
// mirrors both.
#include <cstdint>

namespace gf {
class RectTransform;
}

namespace glassfire {

// The saved controlType; 0 (right hand) when there is no save store.
std::int32_t SavedControlType();
bool ControlsOnLeft(std::int32_t controlType);

// Pins both buttons to the bottom corner of their side and mirrors their first child (the
// icon) for the left hand, unless it shows text. A missing button is logged and skipped.
void LayOutShotButtons(gf::RectTransform* scopeBtn, gf::RectTransform* fireBtn, bool onLeft);

// Whether a touch x pixels from the left edge is on the aiming side of the screen: left
// of 70 % of the width with right-hand buttons, right of 30 % with left-hand ones.
bool TouchMayAim(std::int32_t controlType, float x, float screenWidth);

}  // namespace glassfire
