// The level scene with the autoplay bot playing one level from its objective panel to the
// end screen, at 60 frames per second of game time as fast as the machine goes.
//   BM_LevelHeadless/N   headless (no window): frames per second of the game's own work
//   BM_LevelWindowed/N   the same under a window at 1280x720, with the frame split into
//                        logic, physics and drawing (milliseconds per frame)
//   BM_LevelWindowedEs/N the windowed run on an OpenGL ES 3.0 context (a phone's), to set
//                        beside BM_LevelWindowed/N on the 3.3 core context
//   BM_LevelTurning/N    the level under a window at 1280x720 in play, its view turned by the
//                        pad's right stick every frame (left and right by turns), so each
//                        frame draws the whole picture: process CPU (software GL's threads
//                        included) and wall time per frame, and the cameras' pixels drawn
//                        per frame (thousands; the level's camera and the gun's: 1843 is
//                        both whole at 1280x720) and the shadow map's draws per frame
//   BM_LevelSceneLoad/N  loading the level scene on level N in a fresh world: the scene file
//                        and the one level file its root is built from (milliseconds)
//   BM_WindowedScene/S   120 windowed frames of the menu (S = 1) or of level 12 played by the
//                        bot (S = 2), after 120 to warm up: process_cpu_ms per frame (software
//                        GL's threads included) and how many of them built the UI's vertices
// Each also reports peak_rss_mb, the process's peak resident memory so far.
// Run: build/bench/bench_level --benchmark_filter=Headless
//      xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_level --benchmark_filter=Windowed
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdlib>

#include "bench/support/BenchWindow.h"
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/platform/DriverSession.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/scene/System.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/internal/UiPainter.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"
#include "game/level/autoplay/AutoplaySystem.h"
#include "game/level/GamePlayUIManager.h"
#include "game/state/GameState.h"
#include "game/state/Floatvariable.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60 * 5;  // a level the bot has not finished in five minutes of game time

// Seconds spent between two probes. A probe is a system installed between two engine
// layers, so its callbacks run just before or just after that layer's systems in the frame.
struct Span {
    Clock::time_point began;
    double seconds = 0.0;
};
Span g_physics;  // the physics layer's fixed steps and its collider sync before drawing
Span g_drawing;  // the render and UI layers' drawing, including the buffer swap

class SpanStart : public gf::System {
public:
    explicit SpanStart(Span& span) : span_(span) {}
    void OnFixedStep(gf::World&, float) override { span_.began = Clock::now(); }
    void OnRender(gf::World&) override { span_.began = Clock::now(); }

private:
    Span& span_;
};

class SpanEnd : public gf::System {
public:
    explicit SpanEnd(Span& span) : span_(span) {}
    void OnFixedStep(gf::World&, float) override { Add(); }
    void OnRender(gf::World&) override { Add(); }

private:
    void Add() { span_.seconds += std::chrono::duration<double>(Clock::now() - span_.began).count(); }
    Span& span_;
};

void NoTypes() {}
gf::EngineModule Probe(const char* name, void (*install)(gf::World&, const gf::EngineOptions&)) { return {name, NoTypes, install}; }

enum class Display { Headless, Core, Es };

gf::DriverSessionSetup Setup(Display display) {
    gf::DriverSessionSetup setup;
    setup.modules = {
        gf::InputModule(),
        Probe("physics start", [](gf::World& w, const gf::EngineOptions&) { w.AddSystem<SpanStart>(g_physics); }),
        gf::PhysicsModule(),
        Probe("physics end", [](gf::World& w, const gf::EngineOptions&) { w.AddSystem<SpanEnd>(g_physics); }),
        gf::AnimModule(),
        gf::AudioModule(),
        Probe("drawing start", [](gf::World& w, const gf::EngineOptions&) { w.AddSystem<SpanStart>(g_drawing); }),
        gf::RenderModule(),
        gf::UiModule(),
        Probe("drawing end", [](gf::World& w, const gf::EngineOptions&) { w.AddSystem<SpanEnd>(g_drawing); }),
        glassfire::GameModule()};
    setup.buildList = glassfire::GameBuildList();
    setup.options.fixedDt = kDt;
    setup.options.headless = display == Display::Headless;
    setup.options.gles = display == Display::Es;
    setup.options.width = 1280;
    setup.options.height = 720;
    return setup;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

bool SetLevel(benchmark::State& state, int level) {
    auto* number = gf::AssetDatabase::Instance().Get<glassfire::Floatvariable>("LevelNumber");
    if (!number) {
        state.SkipWithError("no LevelNumber asset");
        return false;
    }
    number->SetValue(level);
    return true;
}

// Windowed benchmarks need an X display; without one they skip, saying why.
bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("needs an X display: run under xvfb-run");
    return false;
}

// The session's renderer, or nullptr (and the benchmark skipped) when it has no GL window.
gf::RenderSystem* WindowRenderer(benchmark::State& state, gf::DriverSession& session) {
    auto* render = session.world().GetSystem<gf::RenderSystem>();
    if (render && render->drawing()) return render;
    state.SkipWithError("no GL window");
    return nullptr;
}

// Plays level `state.range(0)` once per iteration; only the frames are timed (manual time).
void PlayLevel(benchmark::State& state, Display display) {
    const bool windowed = display != Display::Headless;
    if (windowed && !HasDisplay(state)) return;
    gf::log::SetEcho(false);
    const int level = int(state.range(0));
    long frames = 0;
    double seconds = 0.0;
    g_physics = {};
    g_drawing = {};
    for (auto _ : state) {
        gf::DriverSession session(Setup(display));
        if (windowed && !WindowRenderer(state, session)) break;
        if (!SetLevel(state, level)) break;
        session.Execute({{"op", "load"}, {"scene", 2}});
        auto& bot = session.world().AddSystem<glassfire::autoplay::AutoplaySystem>(glassfire::AutoplayPlan{level, level});

        const Clock::time_point began = Clock::now();
        int played = 0;
        while (!bot.finished() && played < kMaxFrames && !session.world().quitRequested()) {
            session.world().Frame(kDt);
            ++played;
        }
        const double took = std::chrono::duration<double>(Clock::now() - began).count();
        state.SetIterationTime(took);  // the frames only: not the scene load nor the teardown
        seconds += took;
        frames += played;
        if (!bot.finished()) {
            state.SkipWithError("the bot did not finish the level");
            break;
        }
    }
    if (frames == 0) return;
    const double perFrameMs = 1000.0 * seconds / double(frames);
    const double physicsMs = 1000.0 * g_physics.seconds / double(frames);
    const double drawingMs = 1000.0 * g_drawing.seconds / double(frames);
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["fps"] = double(frames) / seconds;
    state.counters["frame_ms"] = perFrameMs;
    state.counters["logic_ms"] = perFrameMs - physicsMs - drawingMs;
    state.counters["physics_ms"] = physicsMs;
    state.counters["drawing_ms"] = drawingMs;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

void BM_LevelSceneLoad(benchmark::State& state) {
    gf::log::SetEcho(false);
    for (auto _ : state) {
        gf::DriverSession session(Setup(Display::Headless));
        if (!SetLevel(state, int(state.range(0)))) break;
        const Clock::time_point began = Clock::now();
        const gf::Json answer = session.Execute({{"op", "load"}, {"scene", 2}});
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        if (!answer.value("ok", false)) {
            state.SkipWithError("the level scene did not load");
            break;
        }
    }
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

// Taps the objective panel's button and steps until the level is in play; false if it never is.
bool StartPlay(gf::DriverSession& session) {
    auto* manager = session.world().FindObjectOfType<glassfire::GamePlayUIManager>();
    for (int frame = 0; manager && frame < 600; ++frame) {
        if (manager->_stateData && manager->_stateData->gameState() == glassfire::GAMESTATE::PLAYING) return true;
        if (frame == 10 && manager->objectiveMenu)
            if (auto* play = manager->objectiveMenu->GetComponentInChildren<gf::Button>()) play->Click();
        session.world().Frame(kDt);
    }
    return false;
}

void BM_LevelTurning(benchmark::State& state) {
    constexpr int kFrames = 240;
    constexpr int kFramesEachWay = 60;
    if (!HasDisplay(state)) return;
    gf::log::SetEcho(false);
    double cpu = 0.0, wall = 0.0, pixels = 0.0, shadowDraws = 0.0;
    for (auto _ : state) {
        gf::DriverSession session(Setup(Display::Core));
        gf::RenderSystem* render = WindowRenderer(state, session);
        if (!render) break;
        if (!SetLevel(state, int(state.range(0)))) break;
        session.Execute({{"op", "load"}, {"scene", 2}});
        if (!StartPlay(session)) {
            state.SkipWithError("the level did not start");
            break;
        }
        const double cpuBefore = gf::bench::ProcessCpuSeconds();
        const Clock::time_point began = Clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % kFramesEachWay == 0) {
                const double x = (frame / kFramesEachWay) % 2 == 0 ? 0.3 : -0.3;
                session.Execute({{"op", "pad"}, {"stick", "right"}, {"x", x}, {"y", 0.0}});
            }
            session.world().Frame(kDt);
            pixels += double(render->lastFrame().pixelsDrawn);
            shadowDraws += double(render->lastFrame().shadowDraws);
        }
        const double took = std::chrono::duration<double>(Clock::now() - began).count();
        state.SetIterationTime(took);
        wall += took;
        cpu += gf::bench::ProcessCpuSeconds() - cpuBefore;
    }
    const double frames = double(kFrames) * double(state.iterations());
    state.counters["process_cpu_ms"] = 1000.0 * cpu / frames;
    state.counters["frame_ms"] = 1000.0 * wall / frames;
    state.counters["drawn_kpixels"] = pixels / frames / 1000.0;
    state.counters["shadow_draws"] = shadowDraws / frames;  // 0: turning on the spot keeps the shadow map
}

void BM_WindowedScene(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    constexpr int kWarmUp = 120, kFrames = 120;  // the warm-up outlasts the splash
    gf::log::SetEcho(false);
    const int scene = int(state.range(0));
    for (auto _ : state) {
        gf::DriverSession session(Setup(Display::Core));
        if (!WindowRenderer(state, session)) break;
        if (!SetLevel(state, 12)) break;
        session.Execute({{"op", "load"}, {"scene", scene}});
        if (scene == 2) session.world().AddSystem<glassfire::autoplay::AutoplaySystem>(glassfire::AutoplayPlan{12, 12});
        for (int i = 0; i < kWarmUp; ++i) session.world().Frame(kDt);
        const auto* painter = session.world().GetSystem<gf::UiPainter>();
        const std::uint64_t builtBefore = painter ? painter->builds() : 0;
        CALLGRIND_START_INSTRUMENTATION;  // bench/instructions counts the measured frames only
        const double cpuBefore = gf::bench::ProcessCpuSeconds();
        const Clock::time_point began = Clock::now();
        for (int i = 0; i < kFrames; ++i) session.world().Frame(kDt);
        const double took = std::chrono::duration<double>(Clock::now() - began).count();
        CALLGRIND_STOP_INSTRUMENTATION;
        state.SetIterationTime(took);
        state.counters["frame_ms"] = 1000.0 * took / kFrames;
        state.counters["process_cpu_ms"] = 1000.0 * (gf::bench::ProcessCpuSeconds() - cpuBefore) / kFrames;
        state.counters["ui_builds"] = double((painter ? painter->builds() : 0) - builtBefore) / kFrames;
    }
}

void BM_LevelHeadless(benchmark::State& state) { PlayLevel(state, Display::Headless); }
void BM_LevelWindowed(benchmark::State& state) { PlayLevel(state, Display::Core); }
void BM_LevelWindowedEs(benchmark::State& state) { PlayLevel(state, Display::Es); }

}  // namespace

// Level 12 is the busiest static level (15 bottles on five stands); 24 the busiest of the
// first moving section; 96 the busiest of all (17 bottles: a thrower, ropes on a rotator, a
// curve behind pillars, a riding turntable, floats and a see-saw, by the river).
BENCHMARK(BM_LevelHeadless)->Arg(1)->Arg(12)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_LevelWindowed)->Arg(12)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LevelTurning)->Arg(12)->Arg(96)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LevelWindowedEs)->Arg(96)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LevelSceneLoad)->Arg(1)->Arg(96)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_WindowedScene)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
