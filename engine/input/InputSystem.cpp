#include "engine/input/internal/InputSystem.h"

namespace gf {

void InputSystem::OnFrameStart(World& world) {
    input::InputState& state = input::State();
    if (SDL_WasInit(SDL_INIT_VIDEO)) sdl_.Poll(world, state);
    state.BeginFrame();
}

}  // namespace gf
