#include "engine/input/Register.h"

#include "engine/input/InputDriverCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace gf {

void RegisterInputTypes() {}

void InstallInput(World& world, const EngineOptions&) {
    input::Reset();
    if (!world.GetSystem<InputSystem>()) world.AddSystem<InputSystem>();
    input::RegisterDriverCommands();
}

EngineModule InputModule() { return {"input", &RegisterInputTypes, &InstallInput}; }

}  // namespace gf
