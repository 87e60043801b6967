#pragma once
// The input layer's frame hook: at the start of every frame it polls SDL (only when SDL's
// video or game controllers are up, i.e. in windowed runs; the only place that calls
// SDL_PollEvent) and then applies the queued events, injected ones first.
#include "engine/input/internal/SdlInput.h"
#include "engine/scene/System.h"

namespace gf {

class InputSystem : public System {
public:
    void OnFrameStart(World& world) override;
    input::SdlInput& sdl() { return sdl_; }

private:
    input::SdlInput sdl_;
};

}  // namespace gf
