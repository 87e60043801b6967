#pragma once
// The animation layer as the application starts it.
#include "engine/platform/EngineModule.h"

namespace gf {

// Registers Animation and Animator.
void RegisterAnimTypes();
// Animations advance in their components' late ticks: no system to add. Registers the types.
void InstallAnim(World& world, const EngineOptions& options);
EngineModule AnimModule();

}  // namespace gf
