#pragma once
// Starting straight into play from the command line:
//   --level N                 open the level scene on level N
//   --autoplay --levels A-B   the bot plays levels A to B headless and prints their results
//   --scene N                 start on the scene of build index N (the practice range, a viewer)
#include <optional>
#include <string>

#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineOptions.h"

namespace gf {
class World;
}

namespace glassfire {

struct LevelStartArgs {
    int level = 0;       // 0: no level asked for
    bool autoplay = false;
    int firstLevel = 1;  // --levels A-B
    int lastLevel = 1;
    int scene = -1;      // --scene N; -1: not asked for
};

// The flags above, each value checked by the parser.
gf::CommandLineFlags LevelStartFlags();
// The rule between them (--levels only with --autoplay); the reason when it is broken.
std::optional<std::string> CheckLevelStartFlags(const gf::EngineOptions& options);
// What the parsed flags ask for.
LevelStartArgs ReadLevelStartArgs(const gf::EngineOptions& options);
// The build index the game starts on: the one --scene names, else the level scene when a
// level or autoplay was asked for.
int GameFirstScene(const gf::EngineOptions& options);
// Sets the level number for --level / --autoplay and installs the bot for --autoplay.
void InstallLevelStart(gf::World& world, const gf::EngineOptions& options);

}  // namespace glassfire
