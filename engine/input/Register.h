#pragma once
// The input layer as the application starts it.
#include "engine/platform/EngineModule.h"

namespace gf {

// Input has no component types; kept so every layer starts the same way.
void RegisterInputTypes();
// Adds the InputSystem (starting from a clean input state) and the driver's input commands;
// a windowed run that is not driven listens to game controllers as well.
void InstallInput(World& world, const EngineOptions& options);
// Starts listening to game controllers in any run (a test's virtual pad).
void OpenGamepads(World& world);
EngineModule InputModule();

}  // namespace gf
