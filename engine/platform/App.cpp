#include "engine/platform/App.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Driver.h"
#include "engine/platform/internal/DataFolderLock.h"
#include "engine/platform/internal/FrameLoop.h"
#include "engine/platform/internal/PreferencesSystem.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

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

// Said on stderr, and in a message box when there is a screen to show it on.
void ReportFolderInUse(const std::string& folder, bool headless) {
    const std::string message = fmt::format(
        "The data folder {} is in use by another running copy of Glassfire. Close it first, or start this one "
        "with --data-dir and another folder.",
        folder);
    std::fprintf(stderr, "glassfire: %s\n", message.c_str());
    if (!headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glassfire", message.c_str(), nullptr);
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

bool KeepRunning(const World& world, const EngineOptions& options, int framesRun) {
    if (world.quitRequested() || g_stopSignal) return false;
    return options.frames == 0 || framesRun < options.frames;
}

// The moment start-up ends, on the clock a launcher can read too (bench/startup.py).
void NoteFirstFrame(int framesRun) {
    if (framesRun != 1) return;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    log::Info("first frame on screen at {:.6f} s of the steady clock", now);
}

void RunFrames(World& world, const EngineOptions& options) {
    const auto keepRunning = [&](int framesRun) { return KeepRunning(world, options, framesRun); };
    if (options.fixedDt <= 0.0) {
        RunRealTimeFrames(world, SystemPacer(), keepRunning, &NoteFirstFrame);
        return;
    }
    int framesRun = 0;
    while (keepRunning(framesRun)) {
        world.Frame(float(options.fixedDt));
        NoteFirstFrame(++framesRun);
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
            return kExitSceneFailed;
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

// False (after saying so) when there is no asset folder to start from; a driven run goes on
// without one, as it does without a first scene.
bool CheckAssetDir(const EngineOptions& options) {
    std::error_code ec;
    if (std::filesystem::is_directory(paths::AssetDir(), ec)) {
        log::Info("assets from {}", paths::AssetDir());
        return true;
    }
    log::Error("no assets at {}: install the game with its share/glassfire folder, or set GLASSFIRE_ASSETS to the "
               "assets folder", paths::AssetDir());
    return options.drive;
}

// The parsed command line, or the reason it is bad.
std::optional<EngineOptions> ReadCommandLine(const std::vector<std::string>& args, const GameSetup& setup,
                                             std::string& error) {
    std::optional<EngineOptions> options = ParseCommandLine(args, setup.flags, error);
    if (!options || options->help || options->version || !setup.checkFlags) return options;
    if (std::optional<std::string> broken = setup.checkFlags(*options)) {
        error = *broken;
        return std::nullopt;
    }
    return options;
}

}  // namespace

int RunApp(int argc, char** argv, const GameSetup& setup) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<EngineOptions> options = ReadCommandLine(args, setup, error);
    if (!options) {
        std::fprintf(stderr, "glassfire: %s\n%s", error.c_str(), CommandLineUsage(setup.flags).c_str());
        return kExitBadCommandLine;
    }
    if (options->help || options->version) {
        const std::string text = options->help ? CommandLineUsage(setup.flags) : VersionText() + "\n";
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::FILE* protocol = options->drive ? TakeStdoutForProtocol() : stdout;
    InstallStopSignals();

    if (options->seed) random::Seed(*options->seed);
    else random::SeedFromClock();
    if (!options->dataDir.empty()) paths::SetDataDir(options->dataDir);
    const DataFolderLock lock(paths::DataDir());
    if (lock.state() == DataFolderLock::State::InUse) {
        ReportFolderInUse(paths::DataDir(), options->headless);
        return kExitDataFolderInUse;
    }
    OpenLogFile(paths::DataDir());
    if (lock.state() == DataFolderLock::State::Unavailable)
        log::Warn("data folder {} is not locked ({}); another copy of the game could use it at the same time",
                  paths::DataDir(), lock.problem());
    else
        RemoveLeftoverTemporaries(paths::DataDir());  // ours alone: no write of another copy is running
    log::Info("glassfire: data folder {}, random seed {}, {}{}", paths::DataDir(), random::CurrentSeed(),
              options->headless ? "headless" : "windowed", options->drive ? ", driven" : "");
    for (const std::string& unknown : options->unknownArgs)
        log::Warn("command line: '{}' is no flag of the engine or the game; ignored", unknown);
    screen::SetSize(options->width, options->height);
    screen::SetSafeInsets(options->safeInsets);

    int code = 1;  // the run stopped on an unexpected error
    try {
        if (CheckAssetDir(*options)) code = RunWorld(*options, setup, protocol);
    } catch (const std::exception& e) {
        // Components do not throw; if one did, end the run cleanly rather than abort.
        log::Error("the run stopped on an unexpected error: {}", e.what());
    }
    // Destroy callbacks of the last scene may still have written preferences. The store is
    // closed here, while the folder is still locked, and a failed last write is reported.
    Preferences::Instance().Flush();
    if (const std::string problem = Preferences::Instance().saveProblem(); !problem.empty())
        log::Error("quitting with changes that could not be saved: {}", problem);
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    log::SetFile("");
    if (protocol != stdout) std::fclose(protocol);
    SDL_Quit();
    return code;
}

}  // namespace gf
