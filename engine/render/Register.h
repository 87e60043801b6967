#pragma once
// The rendering layer as the application starts it.
//   RegisterRenderTypes: Camera, MeshFilter, MeshRenderer, Material, Light, LineRenderer,
//     ParticleSystem, CameraShake.
//   InstallRender: opens the window (not when headless), adds the render system and the
//     "screenshot" driver command. Headless runs keep every component working but draw nothing.
#include "engine/platform/EngineModule.h"

namespace gf {

class World;

void RegisterRenderTypes();
void InstallRender(World& world, const EngineOptions& options);
EngineModule RenderModule();

}  // namespace gf
