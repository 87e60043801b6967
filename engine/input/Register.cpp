#include "engine/input/Register.h"

#include "engine/input/internal/InputDriverCommands.h"
#include "engine/input/internal/InputSystem.h"
#include "engine/scene/World.h"

namespace gf {

void RegisterInputTypes() {}

void InstallInput(World& world, const EngineOptions& options) {
    input::Reset();
    if (!world.GetSystem<InputSystem>()) world.AddSystem<InputSystem>();
    input::SdlInput& sdl = world.GetSystem<InputSystem>()->sdl();
    // A driven run repeats exactly: neither the desktop nor a pad on the desk reaches it.
    if (options.drive) sdl.IgnoreDesktopFocus();
    else if (!options.headless) sdl.pads().Open();
    input::RegisterDriverCommands();
}

void OpenGamepads(World& world) {
    if (InputSystem* input = world.GetSystem<InputSystem>()) input->sdl().pads().Open();
}

EngineModule InputModule() { return {"input", &RegisterInputTypes, &InstallInput}; }

}  // namespace gf
