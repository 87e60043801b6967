#pragma once
// The input layer as the application starts it.
#include "engine/platform/EngineModule.h"

namespace gf {

// Input has no component types; kept so every layer starts the same way.
void RegisterInputTypes();
// Adds the InputSystem (starting from a clean input state) and the driver's "touch" and "key" commands.
void InstallInput(World& world, const EngineOptions& options);
EngineModule InputModule();

}  // namespace gf
