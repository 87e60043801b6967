#pragma once
// The UI layer: canvases, rect transforms, graphics, controls, layout and the event
// system. Install after the input layer (the event system reads the frame's touches at
// frame start); the render layer calls the UI painter after the 3D cameras.
#include "engine/platform/EngineModule.h"

namespace gf {

class World;

// Registers the UI component types; safe to call twice.
void RegisterUiTypes();
// Adds the event system (and, with a window, the painter) and the "pointer" command.
void InstallUi(World& world, const EngineOptions& options);
EngineModule UiModule();

}  // namespace gf
