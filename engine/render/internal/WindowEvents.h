#pragma once
// The window's share of SDL's events, delivered through the input layer's event hook:
// size changes, minimise and restore, focus, the system's background and foreground
// (application pause and resume; the preferences are written when the game pauses) and F11.
#include <SDL.h>

namespace gf {
class World;
}

namespace gf::window {

// `world` may be null (no world yet): then only the window's own state follows the event.
void HandleEvent(const SDL_Event& event, World* world);

}  // namespace gf::window
