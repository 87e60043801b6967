#pragma once
// What the command line asked of the engine.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gf {

struct EngineOptions {
    bool headless = false;         // no window, no GL context, no audio device
    bool drive = false;            // automation driver on stdin/stdout
    int width = 1280;              // --window WxH
    int height = 720;
    bool fullscreen = false;
    double fixedDt = 0.0;          // --fixed-dt: frame length in seconds, as fast as possible; 0 = real time
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string screenshotFile;    // --screenshot FILE
    int frames = 0;                // --frames N: quit after N frames (0 = run on)
    std::vector<std::string> gameArgs;  // everything the engine did not understand
};

}  // namespace gf
