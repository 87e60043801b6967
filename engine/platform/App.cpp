#include "engine/platform/App.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Driver.h"
#include "engine/platform/internal/PreferencesSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// ---------------------------------------------------------------- command line

constexpr double kMaxFixedDt = 10.0;  // seconds
constexpr int kMaxWindowSide = 16384;  // pixels

template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

struct Flag {
    const char* name;
    const char* value;  // placeholder for the usage text; nullptr: a switch without a value
    const char* help;
    // Returns the reason when the value is bad.
    std::optional<std::string> (*apply)(EngineOptions& o, const std::string& value);
};

const Flag kFlags[] = {
    {"--headless", nullptr, "no window, no GL context, no audio device",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.headless = true; return {}; }},
    {"--drive", nullptr, "automation driver: JSON commands on stdin, one JSON answer each on stdout",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.drive = true; return {}; }},
    {"--fixed-dt", "SECONDS", "every frame lasts SECONDS of real time; frames run as fast as possible",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         double dt = 0.0;
         if (!ParseNumber(v, dt) || !(dt > 0.0 && dt <= kMaxFixedDt))
             return fmt::format("--fixed-dt needs seconds above 0 and at most {}, not '{}'", kMaxFixedDt, v);
         o.fixedDt = dt;
         return {};
     }},
    {"--seed", "N", "seed of the random source, for repeatable runs (default: the clock)",
     [](EngineOptions& o, const std::string& v) -> std::optional<std::string> {
         std::uint64_t seed = 0;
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
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 1 ||
             h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
             return fmt::format("--window needs WIDTHxHEIGHT in pixels (1 to {}), not '{}'", kMaxWindowSide, v);
         o.width = w;
         o.height = h;
         return {};
     }},
    {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
     [](EngineOptions& o, const std::string&) -> std::optional<std::string> { o.fullscreen = true; return {}; }},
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
};

const Flag* FindFlag(const std::string& name) {
    for (const Flag& f : kFlags)
        if (name == f.name) return &f;
    return nullptr;
}

// ---------------------------------------------------------------- start-up

std::atomic<bool> g_stopSignal{false};

void OnStopSignal(int) { g_stopSignal = true; }

// Without SA_RESTART, so that a driver blocked reading stdin wakes up and ends the run.
// A driver client that goes away is seen as a failed write, not a SIGPIPE.
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

// In drive mode stdout carries protocol lines only: anything else that writes to stdout
// (a library, a stray print) is sent to stderr, and the protocol gets its own stream.
std::FILE* TakeStdoutForProtocol() {
    std::fflush(stdout);
    const int protocolFd = dup(STDOUT_FILENO);
    std::FILE* protocol = protocolFd >= 0 ? fdopen(protocolFd, "w") : nullptr;
    if (!protocol || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        log::Warn("drive mode: stdout could not be kept for the protocol alone");
        if (protocol) std::fclose(protocol);
        return stdout;
    }
    return protocol;
}

constexpr std::uintmax_t kLogKeepBytes = 1 << 20;

// One log per data folder, appended across runs; a large one is kept as the previous log.
void OpenLogFile(const std::string& dataDir) {
    namespace fs = std::filesystem;
    const std::string file = (fs::path(dataDir) / "glassfire.log").string();
    std::error_code ec;
    if (fs::file_size(file, ec) > kLogKeepBytes && !ec) fs::rename(file, (fs::path(dataDir) / "glassfire.previous.log"), ec);
    if (std::FILE* probe = std::fopen(file.c_str(), "a")) {
        std::fclose(probe);
        log::SetFile(file);
    } else {
        log::Warn("cannot write the log file {}; logging to stderr only", file);
    }
}

// ---------------------------------------------------------------- frames

constexpr std::chrono::duration<double> kRealFrame(1.0 / 60.0);
constexpr float kMaxRealDelta = 1.0f / 3.0f;  // seconds; a stall (a debugger, a slow load) is not replayed

bool KeepRunning(const World& world, const EngineOptions& options, int framesRun) {
    if (world.quitRequested() || g_stopSignal) return false;
    return options.frames == 0 || framesRun < options.frames;
}

void RunFrames(World& world, const EngineOptions& options) {
    using Clock = std::chrono::steady_clock;
    int framesRun = 0;
    if (options.fixedDt > 0.0) {
        while (KeepRunning(world, options, framesRun)) {
            world.Frame(float(options.fixedDt));
            ++framesRun;
        }
        return;
    }
    const auto frame = std::chrono::duration_cast<Clock::duration>(kRealFrame);
    Clock::time_point last = Clock::now() - frame;
    Clock::time_point deadline = Clock::now();
    while (KeepRunning(world, options, framesRun)) {
        const Clock::time_point now = Clock::now();
        const float delta = std::min(float(std::chrono::duration<double>(now - last).count()), kMaxRealDelta);
        last = now;
        world.Frame(delta);
        ++framesRun;
        deadline += frame;
        // Behind (a slow frame): start again from now instead of rushing to catch up.
        if (deadline < Clock::now()) deadline = Clock::now();
        else std::this_thread::sleep_until(deadline);
    }
}

int RunWorld(const EngineOptions& options, const GameSetup& setup, std::FILE* protocol) {
    World world;
    InstallPreferences(world, (std::filesystem::path(paths::DataDir()) / "prefs.json").string());
    for (const EngineModule& m : setup.modules)
        if (m.registerTypes) m.registerTypes();
    for (const EngineModule& m : setup.modules) {
        if (m.install) m.install(world, options);
        log::Info("module {} installed", m.name ? m.name : "?");
    }
    world.SetBuildList(setup.buildList ? setup.buildList() : std::vector<std::string>{});
    const int first = setup.firstScene ? setup.firstScene(options) : 0;
    const SceneLoadResult loaded = world.LoadSceneNow(first);
    if (world.activeSceneIndex() < 0) {
        if (!options.drive) {
            log::Error("cannot start: scene {} did not load", first);
            return 1;
        }
        log::Error("scene {} did not load; the driver runs on without a scene", first);
    } else if (!loaded.ok) {
        log::Warn("scene {} loaded with {} errors", first, loaded.errors.size());
    }

    if (options.drive) {
        Driver driver(world, options.fixedDt > 0.0 ? float(options.fixedDt) : 1.0f / 60.0f);
        driver.Run(std::cin, protocol);
    } else {
        RunFrames(world, options);
    }
    log::Info("quitting after {} frames", world.time().frameCount);
    return 0;
}

}  // namespace

std::optional<EngineOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    EngineOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t eq = arg.find('=');
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, eq) : arg;
        const Flag* flag = FindFlag(name);
        if (!flag) {
            options.gameArgs.push_back(arg);
            continue;
        }
        std::string value;
        if (eq != std::string::npos) {
            if (!flag->value) {
                error = fmt::format("{} takes no value", flag->name);
                return std::nullopt;
            }
            value = arg.substr(eq + 1);
        } else if (flag->value) {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs {}", flag->name, flag->value);
                return std::nullopt;
            }
            value = args[++i];
        }
        if (std::optional<std::string> bad = flag->apply(options, value)) {
            error = *bad;
            return std::nullopt;
        }
    }
    return options;
}

std::string CommandLineUsage() {
    std::string text = "usage: glassfire [flags] [game arguments]\n";
    for (const Flag& f : kFlags) {
        const std::string name = f.value ? fmt::format("{} {}", f.name, f.value) : f.name;
        text += fmt::format("  {:<20} {}\n", name, f.help);
    }
    return text;
}

int RunApp(int argc, char** argv, const GameSetup& setup) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::fputs(CommandLineUsage().c_str(), stdout);
        return 0;
    }
    std::string error;
    const std::optional<EngineOptions> options = ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "glassfire: %s\n%s", error.c_str(), CommandLineUsage().c_str());
        return 2;
    }
    std::FILE* protocol = options->drive ? TakeStdoutForProtocol() : stdout;
    InstallStopSignals();

    if (options->seed) random::Seed(*options->seed);
    else random::SeedFromClock();
    if (!options->dataDir.empty()) paths::SetDataDir(options->dataDir);
    OpenLogFile(paths::DataDir());
    log::Info("glassfire: data folder {}, random seed {}, {}{}", paths::DataDir(), random::CurrentSeed(),
              options->headless ? "headless" : "windowed", options->drive ? ", driven" : "");
    screen::SetSize(options->width, options->height);

    int code = 1;
    try {
        code = RunWorld(*options, setup, protocol);
    } catch (const std::exception& e) {
        // Components do not throw; if one did, end the run cleanly rather than abort.
        log::Error("the run stopped on an unexpected error: {}", e.what());
    }
    // Destroy callbacks of the last scene may still have written preferences.
    Preferences::Instance().Flush();
    log::SetFile("");
    if (protocol != stdout) std::fclose(protocol);
    SDL_Quit();
    return code;
}

}  // namespace gf
