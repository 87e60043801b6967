#include "game/app/LevelStart.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "game/level/autoplay/Autoplay.h"
#include "game/state/Floatvariable.h"

namespace glassfire {
namespace {

constexpr int kLevelScene = 2;
constexpr const char* kLevelNumberAsset = "LevelNumber";

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// "A-B" or a single "A".
bool ParseRange(const std::string& text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return ParseInt(text, first) && ParseInt(text, last);
    return ParseInt(text.substr(0, dash), first) && ParseInt(text.substr(dash + 1), last);
}

std::optional<LevelStartArgs> ParsedOrLogged(const gf::EngineOptions& options) {
    std::string error;
    std::optional<LevelStartArgs> args = ParseLevelStartArgs(options.gameArgs, error);
    if (!args) gf::log::Error("command line: {}; starting normally", error);
    return args;
}

}  // namespace

std::optional<LevelStartArgs> ParseLevelStartArgs(const std::vector<std::string>& args, std::string& error) {
    LevelStartArgs out;
    bool levelsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--level") {
            if (!hasValue || !ParseInt(args[i + 1], out.level) || out.level < 1) {
                error = "--level needs a level number of 1 or more";
                return std::nullopt;
            }
            ++i;
        } else if (a == "--levels") {
            if (!hasValue || !ParseRange(args[i + 1], out.firstLevel, out.lastLevel) || out.firstLevel < 1 ||
                out.lastLevel < out.firstLevel) {
                error = "--levels needs a range A-B with 1 <= A <= B";
                return std::nullopt;
            }
            levelsGiven = true;
            ++i;
        } else if (a == "--scene") {
            if (!hasValue || !ParseInt(args[i + 1], out.scene) || out.scene < 0) {
                error = "--scene needs a build index of 0 or more";
                return std::nullopt;
            }
            ++i;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        }
    }
    if (out.autoplay && !levelsGiven && out.level > 0) out.firstLevel = out.lastLevel = out.level;
    if (levelsGiven && !out.autoplay) {
        error = "--levels is for --autoplay";
        return std::nullopt;
    }
    return out;
}

int GameFirstScene(const gf::EngineOptions& options) {
    std::optional<LevelStartArgs> args = ParsedOrLogged(options);
    if (!args) return 0;
    if (args->scene >= 0) return args->scene;
    return args->level > 0 || args->autoplay ? kLevelScene : 0;
}

void InstallLevelStart(gf::World& world, const gf::EngineOptions& options) {
    std::optional<LevelStartArgs> args = ParsedOrLogged(options);
    if (!args || (args->level == 0 && !args->autoplay)) return;
    auto* number = gf::AssetDatabase::Instance().Get<Floatvariable>(kLevelNumberAsset);
    if (!number) {
        gf::log::Error("no level-number asset '{}'; the level scene opens on its stored level", kLevelNumberAsset);
    } else {
        number->SetValue(args->autoplay ? args->firstLevel : args->level);
    }
    if (args->autoplay) InstallAutoplay(world, {args->firstLevel, args->lastLevel});
}

}  // namespace glassfire
