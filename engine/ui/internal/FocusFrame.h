#pragma once
// The look of the keyboard and pad focus: a bright ring just outside the focused control,
// under a thin dark edge so it shows on light and dark panels alike. Drawn over the UI.
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/internal/UiBatch.h"

namespace gf::ui {

// Triangles (untextured) framing `bounds`, screen pixels; the ring grows with the screen.
std::vector<UiVertex> FocusFrameTriangles(const Rect& bounds, int screenHeightPx);

}  // namespace gf::ui
