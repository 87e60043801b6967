#include "engine/input/Register.h"

#include "engine/input/internal/InputDriverCommands.h"
#include "engine/input/internal/InputSystem.h"
#include "engine/scene/World.h"

namespace gf {

void RegisterInputTypes() {}

void InstallInput(World& world, const EngineOptions& options) {
    input::Reset();
    if (!world.GetSystem<InputSystem>()) world.AddSystem<InputSystem>();
    if (options.drive) world.GetSystem<InputSystem>()->sdl().IgnoreDesktopFocus();
    input::RegisterDriverCommands();
}

EngineModule InputModule() { return {"input", &RegisterInputTypes, &InstallInput}; }

}  // namespace gf
