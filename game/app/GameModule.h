#pragma once
// The game as the application starts it: its component and asset types, and its scenes.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineModule.h"

namespace glassfire {

gf::EngineModule GameModule();
// Scene files by build index: 0 splash, 1 menu, 2 level, 3 practice range, 4 and 5 the
// character viewer (assets/scenes/build.json).
std::vector<std::string> GameBuildList();
// The game's command-line flags (level start, services) and the rules between them.
gf::CommandLineFlags GameFlags();
std::optional<std::string> CheckGameFlags(const gf::EngineOptions& options);

}  // namespace glassfire
