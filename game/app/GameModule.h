#pragma once
// The game as the application starts it: its component and asset types, and its scenes.
#include <string>
#include <vector>

#include "engine/platform/EngineModule.h"

namespace glassfire {

gf::EngineModule GameModule();
// Scene files by build index: 0 splash, 1 menu, 2 level, 3 practice range, 4 and 5 the
// character viewer (assets/scenes/build.json).
std::vector<std::string> GameBuildList();

}  // namespace glassfire
