// Scene changes in a running game, as the loading screen makes them: the world has already
// shown the menu and a level once, so what is timed is what a player waits for on every
// later change, not the first read of a file.
//   BM_SceneChange/1   to the menu
//   BM_SceneChange/2   to the level scene, on another level each time (1, 12, 24, 96)
// Run: build/bench/bench_scenes
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/platform/DriverSession.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"
#include "game/state/Floatvariable.h"

namespace {

using Clock = std::chrono::steady_clock;

gf::DriverSessionSetup Setup() {
    gf::DriverSessionSetup setup;
    setup.modules = {gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(), gf::AudioModule(),
                     gf::RenderModule(), gf::UiModule(),     glassfire::GameModule()};
    setup.buildList = glassfire::GameBuildList();
    setup.options.fixedDt = 1.0f / 60.0f;
    return setup;
}

// Loads the scene and runs one frame, so the level's own content (built when its root is
// switched on in the first frame) counts.
bool ChangeTo(gf::DriverSession& session, int scene, int level) {
    gf::AssetDatabase::Instance().Get<glassfire::Floatvariable>("LevelNumber")->SetValue(level);
    const gf::Json answer = session.Execute({{"op", "load"}, {"scene", scene}});
    session.world().Frame(1.0f / 60.0f);
    return answer.value("ok", false);
}

// The change that is timed, apart, so that bench/instructions can count it alone.
[[gnu::noinline]] bool TimedChange(gf::DriverSession& session, int scene, int level) {
    return ChangeTo(session, scene, level);
}

void BM_SceneChange(benchmark::State& state) {
    gf::log::SetEcho(false);
    const int scene = int(state.range(0));
    const int levels[] = {1, 12, 24, 96};
    gf::DriverSession session(Setup());
    for (int level : levels)
        if (!ChangeTo(session, 1, 0) || !ChangeTo(session, 2, level)) state.SkipWithError("a scene did not load");
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Away first, so each timed change is a real change.
        ChangeTo(session, scene == 1 ? 2 : 1, levels[next]);
        state.ResumeTiming();
        const Clock::time_point began = Clock::now();
        const bool ok = TimedChange(session, scene, scene == 1 ? 0 : levels[next]);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        if (!ok) {
            state.SkipWithError("the scene did not load");
            break;
        }
        next = (next + 1) % int(std::size(levels));
    }
}

}  // namespace

BENCHMARK(BM_SceneChange)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

BENCHMARK_MAIN();
