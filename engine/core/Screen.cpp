/*
 * Holds the screen's size, scale, visibility and insets as plain globals behind getters and
 * setters; the setters filter their input so that readers never get a size or scale of zero or
 * less.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace gf::screen {
namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 1.0f;
bool g_hidden = false;
Insets g_insets;
}  // namespace

int Width() { return g_width; }
int Height() { return g_height; }
void SetSize(int width, int height) {
    // Each side is checked alone: SetSize(0, 900) on 1280x720 gives 1280x900.
    if (width > 0) g_width = width;
    if (height > 0) g_height = height;
}
float DpiScale() { return g_dpi; }
void SetDpiScale(float scale) { g_dpi = scale > 0.0f ? scale : 1.0f; }
bool Hidden() { return g_hidden; }
void SetHidden(bool hidden) { g_hidden = hidden; }
Insets SafeInsets() { return g_insets; }
void SetSafeInsets(const Insets& insets) {
    g_insets = {std::max(insets.left, 0), std::max(insets.right, 0), std::max(insets.top, 0), std::max(insets.bottom, 0)};
}

}  // namespace gf::screen
