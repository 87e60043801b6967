/*
 * Starts each frame's input: SDL events, if any, join the queue behind injected ones, then
 * BeginFrame applies it.
 */
#include "engine/input/internal/InputSystem.h"

namespace gf {

void InputSystem::OnFrameStart(World& world) {
    input::InputState& state = input::State();
    if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER)) sdl_.Poll(world, state);
    state.BeginFrame();
}

}  // namespace gf
