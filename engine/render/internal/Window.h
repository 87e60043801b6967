#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, or ES 3.0 with --gles. Resizable
// and high-DPI aware: screen::Width/Height are drawable pixels, screen::DpiScale drawable
// pixels per window point. F11 toggles fullscreen. Headless runs never open it.
#include "engine/platform/EngineOptions.h"

namespace gf::window {

// Opens the window with its GL context (or returns true when it is open already).
// false, logged, when SDL or the GL context cannot be had; the game then runs undrawn.
bool Open(const EngineOptions& options);
void Close();
bool IsOpen();

// Fullscreen on the current display at its desktop size; windowed at the last size.
// Without a window the wish is kept for when one opens.
void SetFullscreen(bool fullscreen);
bool IsFullscreen();
// Minimised, or sent to the background by the system: nothing on screen to draw.
bool IsHidden();

// Reads the drawable size into screen::SetSize and screen::SetDpiScale.
void RefreshSize();
void Swap();

}  // namespace gf::window
