// soundgen <asset dir>: writes every sound of the game under <asset dir>/sounds.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <asset dir>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
    std::error_code ec;
    // Creates the sounds folder and its music subfolder in one call; the "music/..." names below
    // need the latter.
    std::filesystem::create_directories(dir / "music", ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    using namespace soundgen;
    // Names are paths relative to `dir` without the extension. Each function is called only when
    // its turn to be written comes.
    const std::pair<const char*, std::function<Buffer()>> sounds[] = {
        {"click", Click},   {"win", Win},         {"fail", Fail},         {"glass", Glass},
        {"panel", Panel},   {"objective", Objective}, {"shot", Shot},     {"reload", Reload},
        {"holster", Holster}, {"takeout", TakeOut},
        {"music/menu", MenuTune}, {"music/game", GameTune},
    };
    bool ok = true;
    // WriteWav stands left of &&, so the remaining sounds are still written after one fails, while
    // ok stays false.
    for (const auto& [name, make] : sounds) ok = WriteWav((dir / (std::string(name) + ".wav")).string(), make()) && ok;
    return ok ? 0 : 1;
}
