/*
 * Turns the argument list into EngineOptions. One walk over the arguments looks each name up in
 * the engine's table and then in the game's, takes the value from the same or the next argument,
 * and has the table entry check it. Engine entries store their option themselves; game values are
 * kept as text under the flag's name. The first bad value ends the walk with its reason and no
 * options come back, while a name in neither table is just collected. The usage text is built from
 * the same two tables, so a new entry shows up there too.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace gf {
namespace {

constexpr double kMaxFixedDt = 10.0;  // seconds
constexpr int kMaxWindowSide = 16384;  // pixels

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12px" reads 12 but leaves ptr short of the end and is refused. Spaces in front and a plus sign
// are refused as well, and a number too large for N gives an error code instead of wrapping.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// apply both checks the value and stores it; for a switch it gets an empty string.
struct Flag {
    const char* name;
    const char* value;  // placeholder for the usage text; nullptr: a switch without a value
    const char* help;
    // Returns the reason when the value is bad.
    std::optional<std::string> (*apply)(EngineOptions& o, const std::string& value);
};

// "left=120,bottom=40": pixels per named side, the others 0.
std::optional<std::string> ParseInsets(const std::string& text, screen::Insets& out) {
    const std::string usage = fmt::format(
        "--safe-inset needs SIDE=PIXELS pairs joined by commas (sides left, right, top, bottom; 0 to {}), not '{}'",
        kMaxWindowSide, text);
    // Starting from zero makes a second --safe-inset replace the first one whole instead of adding
    // sides to it.
    out = {};
    std::size_t start = 0;
    // With <= an empty text or a trailing comma still yields one empty pair, which is refused. For
    // "left=120,bottom=40" (18 characters) start goes 0, 9, 19, and 19 ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, comma - start);
        const std::size_t eq = pair.find('=');
        int pixels = 0;
        if (eq == std::string::npos || !ParseNumber(pair.substr(eq + 1), pixels) || pixels < 0 || pixels > kMaxWindowSide)
            return usage;
        const std::string side = pair.substr(0, eq);
        if (side == "left") out.left = pixels;
        else if (side == "right") out.right = pixels;
        else if (side == "top") out.top = pixels;
        else if (side == "bottom") out.bottom = pixels;
        else return usage;
        start = comma + 1;
    }
    return {};
}

// The order of the rows is the order --help prints. The lambdas must capture nothing, or they
// would not convert to the plain function pointer in Flag.
const Flag kFlags[] = {
    {"--headless", nullptr, "no window, no GL context, no audio device",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.headless = true; return {}; }},
    {"--drive", nullptr, "automation driver: JSON commands on stdin, one JSON answer each on stdout",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.drive = true; return {}; }},
    {"--fixed-dt", "SECONDS", "every frame lasts SECONDS of real time; frames run as fast as possible",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         double dt = 0.0;
         // The range is tested in negated form so that NaN, which from_chars can read, is refused
         // too: comparisons with it are false.
         if (!ParseNumber(v, dt) || !(dt > 0.0 && dt <= kMaxFixedDt))
             return fmt::format("--fixed-dt needs seconds above 0 and at most {}, not '{}'", kMaxFixedDt, v);
         o.fixedDt = dt;
         return {};
     }},
    {"--seed", "N", "seed of the random source, for repeatable runs (default: the clock)",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         std::uint64_t seed = 0;
         // Reading into an unsigned type makes "-1" fail in the parse instead of wrapping to a
         // huge seed.
         if (!ParseNumber(v, seed)) return fmt::format("--seed needs a whole number of 0 or more, not '{}'", v);
         o.seed = seed;
         return {};
     }},
    {"--data-dir", "DIR", "folder for preferences and the log (default: the per-user data folder)",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         if (v.empty()) return std::string("--data-dir needs a folder");
         o.dataDir = v;
         return {};
     }},
    {"--window", "WxH", "window size in pixels (also the screen size of headless runs)",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         const std::size_t x = v.find('x');
         int w = 0, h = 0;
         // "1280x720" splits at index 4 into 1280 and 720. The missing 'x' must be tested first,
         // since the substr calls rely on a real position. A second 'x' stays in the height text
         // and fails its parse.
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 1 ||
             h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
             return fmt::format("--window needs WIDTHxHEIGHT in pixels (1 to {}), not '{}'", kMaxWindowSide, v);
         o.width = w;
         o.height = h;
         o.windowGiven = true;
         return {};
     }},
    {"--safe-inset", "SIDE=PX,...", "keep controls clear of a notch or system bars at those edges, as a phone's",
     [](EngineOptions& o, const std::string& v) { return ParseInsets(v, o.safeInsets); }},
    {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.fullscreen = true; return {}; }},
    {"--gles", nullptr, "draw on an OpenGL ES 3.0 context, as a phone does (default: OpenGL 3.3 core)",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.gles = true; return {}; }},
    {"--screenshot", "FILE", "save a PNG of the screen to FILE after the last of --frames N (windowed runs)",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         if (v.empty()) return std::string("--screenshot needs a file name");
         o.screenshotFile = v;
         return {};
     }},
    {"--frames", "N", "quit after N frames (not in drive mode, where frames run on command)",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         int n = 0;
         if (!ParseNumber(v, n) || n < 0) return fmt::format("--frames needs a whole number of 0 or more, not '{}'", v);
         o.frames = n;
         return {};
     }},
    {"--help", nullptr, "list the flags and stop",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.help = true; return {}; }},
    {"--version", nullptr, "print the version and stop",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.version = true; return {}; }},
};

const Flag* FindEngineFlag(const std::string& name) {
    for (const Flag& f : kFlags)
        if (name == f.name) return &f;
    return nullptr;
}

const CommandLineFlag* FindGameFlag(const CommandLineFlags& flags, const std::string& name) {
    for (const CommandLineFlag& f : flags)
        if (name == f.name) return &f;
    return nullptr;
}

// The value of the flag at args[i], from "--flag=VALUE" or the next argument (then i moves
// on to it); nullopt with the reason when a switch got one or a flag lacks one. A next
// argument that is itself a flag is no value: "--level --headless" lacks the level.
std::optional<std::string> TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                                     const std::string& placeholder, std::string& error) {
    const std::string& arg = args[i];
    const std::size_t eq = arg.find('=');
    if (placeholder.empty()) {
        // The empty string means success here and nullopt means failure, so callers must test the
        // optional, not the text. "--headless=" is refused as well, because the '=' alone counts
        // as a value.
        if (eq == std::string::npos) return std::string();
        error = fmt::format("{} takes no value", name);
        return std::nullopt;
    }
    // Splitting at the first '=' leaves later ones in the value: "--safe-inset=left=120" gives
    // "left=120". An empty value passes here and is left to the flag's own check.
    if (eq != std::string::npos) return arg.substr(eq + 1);
    // Only this form refuses a leading "--"; such a value can still be given after '='. A single
    // dash is taken as a value, so "--seed -5" gets past here and fails in the seed's parse.
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = fmt::format("{} needs {}", name, placeholder);
        return std::nullopt;
    }
    return args[++i];
}

std::string UsageLine(const std::string& name, const std::string& value, const std::string& help) {
    const std::string flag = value.empty() ? name : fmt::format("{} {}", name, value);
    // The flag column is padded to 26 characters; a longer flag is not cut, it just pushes its
    // help text to the right.
    return fmt::format("  {:<26} {}\n", flag, help);
}

}  // namespace

std::optional<EngineOptions> ParseCommandLine(const std::vector<std::string>& args, const CommandLineFlags& gameFlags,
                                              std::string& error) {
    EngineOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only arguments starting with "--" are cut at '=', so a plain "a=b" keeps its full text
        // as the name.
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, arg.find('=')) : arg;
        // The engine's table is asked first, so a game flag with the same name as an engine flag
        // is never reached.
        if (const Flag* flag = FindEngineFlag(name)) {
            const std::optional<std::string> value = TakeValue(args, i, name, flag->value ? flag->value : "", error);
            if (!value) return std::nullopt;
            if (std::optional<std::string> bad = flag->apply(options, *value)) {
                error = *bad;
                return std::nullopt;
            }
        } else if (const CommandLineFlag* flag = FindGameFlag(gameFlags, name)) {
            const std::optional<std::string> value = TakeValue(args, i, name, flag->value, error);
            if (!value) return std::nullopt;
            std::optional<std::string> bad;
            // A check replaces the rule against empty values, so it has to refuse "" itself where
            // that matters. It also runs for a switch, with "".
            if (flag->check) bad = flag->check(*value);
            else if (!flag->value.empty() && value->empty()) bad = fmt::format("{} needs {}", name, flag->value);
            if (bad) {
                error = *bad;
                return std::nullopt;
            }
            // A switch is stored with an empty text, so its presence in the map is what tells that
            // it was given. A repeated flag keeps its last value.
            options.gameFlags[name] = *value;
        } else {
            // Nothing ties a following word to an unknown flag: "--foo 3" leaves both "--foo" and
            // "3" here.
            options.unknownArgs.push_back(arg);
        }
    }
    return options;
}

std::string CommandLineUsage(const CommandLineFlags& gameFlags) {
    std::string text = "usage: glassfire [flags]   (every flag also takes the form --flag=VALUE)\n";
    for (const Flag& f : kFlags) text += UsageLine(f.name, f.value ? f.value : "", f.help);
    if (!gameFlags.empty()) text += "game:\n";
    for (const CommandLineFlag& f : gameFlags) text += UsageLine(f.name, f.value, f.help);
    return text;
}

std::string VersionText() { return fmt::format("glassfire {}", GF_VERSION); }

}  // namespace gf
