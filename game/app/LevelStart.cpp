/*
 * Turns the level-start flags into the first scene to open and the level number to open it on.
 * Value flags carry a check of their own text, and CheckLevelStartFlags adds the rule between two
 * of the flags. GameFirstScene and InstallLevelStart each read the options afresh through
 * ReadLevelStartArgs, so they share no state here; the chosen level is handed on through the
 * Floatvariable asset.
 */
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

// The whole text must be the number: "12x" returns false, yet out already holds 12. Empty or
// overflowing text leaves out as it was.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// "A-B" or a single "A", with 1 <= A <= B.
bool ParseRange(const std::string& text, int& first, int& last) {
    // "3-7" splits at the first dash into 3 and 7, while "5" is read twice and gives 5 to 5. A
    // leading minus leaves the first part empty, so "-3" is refused.
    const std::size_t dash = text.find('-');
    const bool read = dash == std::string::npos
                          ? ParseInt(text, first) && ParseInt(text, last)
                          : ParseInt(text.substr(0, dash), first) && ParseInt(text.substr(dash + 1), last);
    return read && first >= 1 && last >= first;
}

int IntOf(const std::string& text) {
    int n = 0;
    ParseInt(text, n);
    return n;
}

// A check that the value is a whole number of at least `least`, else `reason`.
auto AtLeast(int least, std::string reason) {
    return [least, reason](const std::string& v) -> std::optional<std::string> {
        int n = 0;
        if (ParseInt(v, n) && n >= least) return std::nullopt;
        return reason + ", not '" + v + "'";
    };
}

}  // namespace

gf::CommandLineFlags LevelStartFlags() {
    return {
        {"--level", "N", "open the level scene on level N", AtLeast(1, "--level needs a level number of 1 or more")},
        {"--autoplay", "", "a bot plays the level, or the levels of --levels, and prints their results", {}},
        {"--levels", "A-B", "the levels the bot plays (with --autoplay)",
         [](const std::string& v) -> std::optional<std::string> {
             int first = 0, last = 0;
             if (ParseRange(v, first, last)) return std::nullopt;
             return "--levels needs a range A-B with 1 <= A <= B, not '" + v + "'";
         }},
        {"--scene", "N", "start on the scene of build index N (3: the practice range, 4: the character viewer)",
         AtLeast(0, "--scene needs a build index of 0 or more")},
    };
}

std::optional<std::string> CheckLevelStartFlags(const gf::EngineOptions& options) {
    if (options.GameFlag("--levels") && !options.GameFlag("--autoplay")) return "--levels is for --autoplay";
    return std::nullopt;
}

LevelStartArgs ReadLevelStartArgs(const gf::EngineOptions& options) {
    LevelStartArgs out;
    out.autoplay = options.GameFlag("--autoplay").has_value();
    if (const auto level = options.GameFlag("--level")) out.level = IntOf(*level);
    if (const auto scene = options.GameFlag("--scene")) out.scene = IntOf(*scene);
    // --levels wins over --level for the range; --level 5 without it gives 5 to 5.
    if (const auto levels = options.GameFlag("--levels")) ParseRange(*levels, out.firstLevel, out.lastLevel);
    else if (out.level > 0) out.firstLevel = out.lastLevel = out.level;
    return out;
}

int GameFirstScene(const gf::EngineOptions& options) {
    const LevelStartArgs args = ReadLevelStartArgs(options);
    // Zero counts as given, since 0 is a real build index. --scene wins over the other flags:
    // --scene 3 --level 5 opens scene 3, though InstallLevelStart still sets the level number to
    // 5.
    if (args.scene >= 0) return args.scene;
    return args.level > 0 || args.autoplay ? kLevelScene : 0;
}

void InstallLevelStart(gf::World& world, const gf::EngineOptions& options) {
    const LevelStartArgs args = ReadLevelStartArgs(options);
    if (args.level == 0 && !args.autoplay) return;
    auto* number = gf::AssetDatabase::Instance().Get<Floatvariable>(kLevelNumberAsset);
    if (!number) {
        gf::log::Error("no level-number asset '{}'; the level scene opens on its stored level", kLevelNumberAsset);
    } else {
        // With the bot the range decides: --level 2 --autoplay --levels 4-6 starts on level 4.
        number->SetValue(args.autoplay ? args.firstLevel : args.level);
    }
    if (args.autoplay) InstallAutoplay(world, {args.firstLevel, args.lastLevel});
}

}  // namespace glassfire
