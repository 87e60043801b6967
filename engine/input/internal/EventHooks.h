#pragma once
// Inside the input layer: handing a polled SDL event to the hooks of Input.h.
#include <SDL.h>

namespace gf::input {

void RunEventHooks(const SDL_Event& event);

}  // namespace gf::input
