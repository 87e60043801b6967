#pragma once
// The application: command line, start-up and main loop.
//
// Start-up, in this order: seed the random source (--seed or the clock), choose the data
// folder (--data-dir or the per-user one), lock it (DataFolderLock.h), open the log file there, install the
// preferences store (prefs.json there), register every module's types, install every
// module's systems (both in the order given), set the build list, load the first scene.
// Then frames run: paced to real time (about 60 a second; while the game is not on screen
// they sleep until an event, internal/FrameLoop.h), or with --fixed-dt as fast as
// possible with that frame length, or in drive mode only when a command asks. The run
// ends on World::RequestQuit, after --frames N, on SIGINT/SIGTERM, or at the end of the
// driver's input.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineModule.h"
#include "engine/platform/EngineOptions.h"

namespace gf {

struct GameSetup {
    std::vector<EngineModule> modules;                     // registered, then installed, in this order
    std::function<std::vector<std::string>()> buildList;   // scene files by build index
    // Build index of the first scene (a game may choose from options.gameFlags); empty: 0.
    std::function<int(const EngineOptions&)> firstScene;
    CommandLineFlags flags;  // the game's flags, read by the engine's parser
    // Rules between the game's flags (one that only goes with another); the reason when broken.
    std::function<std::optional<std::string>(const EngineOptions&)> checkFlags;
};

// Exit codes besides 0 (a normal quit; --help and --version print and return 0 too).
inline constexpr int kExitSceneFailed = 1;       // the first scene could not be loaded (not in drive mode)
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitDataFolderInUse = 3;  // another running copy holds the data folder

// Runs the game until it quits; returns the process exit code.
int RunApp(int argc, char** argv, const GameSetup& setup);

}  // namespace gf
