#pragma once
// Size of the drawable area in pixels. The window sets it; headless runs keep the default
// (or --window WxH), so layout and camera conversions work without a display.
namespace gf::screen {

int Width();
int Height();
void SetSize(int width, int height);
// Pixels per point on high-DPI displays (1 elsewhere).
float DpiScale();
void SetDpiScale(float scale);
// Nothing of the game is on screen (minimised, or in a phone's background): the window
// sets it, and the main loop sleeps while it holds.
bool Hidden();
void SetHidden(bool hidden);

}  // namespace gf::screen
