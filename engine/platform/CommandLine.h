#pragma once
// The one command line of the engine and the game. The engine's flags are built in; the game
// hands its own table to the same parser, so every flag reads as `--flag VALUE` or
// `--flag=VALUE`, a missing or bad value is refused with its reason, and --help lists them all.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/EngineOptions.h"

namespace gf {

struct CommandLineFlag {
    std::string name;   // "--level"
    std::string value;  // the value's placeholder in the usage text ("N"); empty: a switch
    std::string help;
    // The reason a value is bad, else nullopt. Empty: any value but an empty one is good.
    std::function<std::optional<std::string>(const std::string& value)> check;
};
using CommandLineFlags = std::vector<CommandLineFlag>;

// nullopt with the reason in `error` when a value is missing or bad. The game's flags that
// were given land in options.gameFlags; arguments nobody knows in options.unknownArgs.
std::optional<EngineOptions> ParseCommandLine(const std::vector<std::string>& args, const CommandLineFlags& gameFlags,
                                              std::string& error);
// Every flag and what it does, for --help and for a bad command line.
std::string CommandLineUsage(const CommandLineFlags& gameFlags);
// "glassfire 1.0.0", the version the build was configured with.
std::string VersionText();

}  // namespace gf
