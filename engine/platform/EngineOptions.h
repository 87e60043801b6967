#pragma once
// What the command line asked of the engine, and the game's flags as it gave them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Screen.h"

namespace gf {

struct EngineOptions {
    bool headless = false;         // no window, no GL context, no audio device
    bool drive = false;            // automation driver on stdin/stdout
    int width = 1280;              // --window WxH
    int height = 720;
    bool windowGiven = false;      // --window was given (else a window opens at its remembered size)
    screen::Insets safeInsets;     // --safe-inset: a notch or system bars to keep controls clear of
    bool fullscreen = false;
    bool gles = false;             // --gles: an OpenGL ES 3.0 context instead of 3.3 core
    double fixedDt = 0.0;          // --fixed-dt: frame length in seconds, as fast as possible; 0 = real time
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string screenshotFile;    // --screenshot FILE
    int frames = 0;                // --frames N: quit after N frames (0 = run on)
    bool help = false;             // --help: print the flags and stop
    bool version = false;          // --version: print the version and stop
    // The game's flags that were given, by name, with their checked value ("" for a switch).
    std::map<std::string, std::string, std::less<>> gameFlags;
    std::vector<std::string> unknownArgs;  // neither the engine's nor the game's; warned about

    std::optional<std::string> GameFlag(std::string_view name) const {
        const auto it = gameFlags.find(name);
        if (it == gameFlags.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace gf
