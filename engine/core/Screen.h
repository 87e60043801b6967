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

// Pixels along each edge of the drawable that a notch, rounded corners or the system's bars
// may cover. Controls keep clear of them (engine/ui/SafeArea.h) while full-screen
// backgrounds still cover everything. A phone build sets them from the system's display
// cutout (docs/android.md); the desktop from --safe-inset or the driver's safearea command.
struct Insets {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};
Insets SafeInsets();
void SetSafeInsets(const Insets& insets);  // a negative side counts as 0

}  // namespace gf::screen
