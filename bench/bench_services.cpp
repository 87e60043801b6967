// Costs of the services:
//   BM_AnalyticsEventLine      one analytics event serialised to its log line
//   BM_AnalyticsEventAppend    one event serialised and appended (flushed) to analytics.jsonl
//   BM_LevelFrameBanner/B      a frame of level 1 with the test network's banner shown (B=1)
//                              or hidden (B=0), under a window when there is a display,
//                              else headless; the ad network's own frame work included
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_services
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Log.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/platform/DriverSession.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"
#include "game/services/analytics/EventLog.h"
#include "game/services/analytics/EventLogSink.h"
#include "game/state/Floatvariable.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void BM_AnalyticsEventLine(benchmark::State& state) {
    const gf::OrderedJson params = {{"Scene1", "LevelBtn"}};
    std::uint64_t seq = 0;
    for (auto _ : state) benchmark::DoNotOptimize(glassfire::EventLog::Line(glassfire::UnixMillis(), ++seq, "event", "Funnel_LevelBtn", params));
}

void BM_AnalyticsEventAppend(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("gf_bench_events_" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        glassfire::EventLogSink sink(std::make_shared<glassfire::EventLog>((dir / "analytics.jsonl").string()));
        for (auto _ : state) sink.LogEvent("Funnel_LevelBtn", {{"Scene1", std::string("LevelBtn")}});
    }
    fs::remove_all(dir);
}

gf::Json Step(gf::DriverSession& session, int frames) { return session.Execute({{"op", "step"}, {"frames", frames}}); }

void BM_LevelFrameBanner(benchmark::State& state) {
    gf::log::SetEcho(false);
    const bool banner = state.range(0) == 1;
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    const fs::path dir = fs::temp_directory_path() / ("gf_bench_banner_" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        gf::DriverSessionSetup setup;
        setup.modules = {gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(),       gf::AudioModule(),
                         gf::RenderModule(), gf::UiModule(),      glassfire::GameModule()};
        setup.buildList = glassfire::GameBuildList();
        setup.options.fixedDt = 1.0 / 60.0;
        setup.options.headless = !windowed;
        setup.options.dataDir = dir.string();
        setup.options.gameFlags = {{"--ads", "test"}};
        gf::DriverSession session(setup);
        session.Execute({{"op", "load"}, {"scene", 0}});
        Step(session, 60);  // the splash hands over to the menu with its launch interstitial
        session.Execute({{"op", "call"}, {"path", "TestAds"}, {"component", "TestAdScreen"}, {"method", "CloseInterstitial"}});
        gf::AssetDatabase::Instance().Get<glassfire::Floatvariable>("LevelNumber")->SetValue(1);
        session.Execute({{"op", "load"}, {"scene", 2}});
        Step(session, 120);  // the banner has loaded and the level shows it
        if (!banner) session.Execute({{"op", "call"}, {"path", "Ads"}, {"component", "AdsManager_Mediation"}, {"method", "HideBanner"}});
        const bool shown = session.Execute({{"op", "get"}, {"path", "TestAds/Banner"}, {"field", "activeInHierarchy"}}).value("value", false);
        if (shown != banner) {
            state.SkipWithError("the banner is not in the state asked for");
        } else {
            for (auto _ : state) {
                const Clock::time_point began = Clock::now();
                session.world().Frame(1.0f / 60.0f);
                state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
            }
        }
        state.SetLabel(windowed ? "windowed 1280x720" : "headless");
    }
    gf::AssetDatabase::Instance().Clear();
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_AnalyticsEventLine);
BENCHMARK(BM_AnalyticsEventAppend);
BENCHMARK(BM_LevelFrameBanner)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

BENCHMARK_MAIN();
