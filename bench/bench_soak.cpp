// The soak: the autoplay bot plays every level in one run, headless, through the loading
// screens as a player goes, and the frame times are printed as a distribution. Frames run
// back to back at 1/60 s of game time each; what is timed is the work of each frame,
// scene changes included (they are the frames a player would see stutter).
// Run: build/bench/bench_soak [first last]     (default: levels 1 to 96)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
#include "game/level/autoplay/AutoplaySystem.h"
#include "game/state/Floatvariable.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 16.0;
constexpr long kMaxFramesPerLevel = 60L * 60 * 5;  // five minutes of game time

double Percentile(const std::vector<double>& sorted, double p) {
    const std::size_t at = std::min(sorted.size() - 1, std::size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
    const int first = argc > 2 ? std::atoi(argv[1]) : 1;
    const int last = argc > 2 ? std::atoi(argv[2]) : 96;
    if (first < 1 || last < first) {
        std::fprintf(stderr, "usage: bench_soak [first last]   (levels, 1 <= first <= last)\n");
        return 2;
    }
    gf::log::SetEcho(false);
    gf::DriverSessionSetup setup;
    setup.modules = {gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(), gf::AudioModule(),
                     gf::RenderModule(), gf::UiModule(),     glassfire::GameModule()};
    setup.buildList = glassfire::GameBuildList();
    setup.options.fixedDt = kDt;
    gf::DriverSession session(setup);
    gf::AssetDatabase::Instance().Get<glassfire::Floatvariable>("LevelNumber")->SetValue(first);
    session.Execute({{"op", "load"}, {"scene", 2}});
    auto& bot = session.world().AddSystem<glassfire::autoplay::AutoplaySystem>(glassfire::AutoplayPlan{first, last});

    std::vector<double> frameMs;
    const long maxFrames = kMaxFramesPerLevel * (last - first + 1);
    while (!bot.finished() && long(frameMs.size()) < maxFrames && !session.world().quitRequested()) {
        const Clock::time_point began = Clock::now();
        session.world().Frame(kDt);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    if (!bot.finished() || frameMs.empty()) {
        std::fprintf(stderr, "bench_soak: the bot did not finish levels %d to %d\n", first, last);
        return 1;
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const auto over = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kFrameBudgetMs; });
    std::printf("levels %d-%d: %zu frames, %zu levels played\n", first, last, sorted.size(), bot.results().size());
    std::printf("frame ms: p50 %.3f  p99 %.3f  max %.3f  over %.0f ms: %ld\n", Percentile(sorted, 0.5),
                Percentile(sorted, 0.99), sorted.back(), kFrameBudgetMs, long(over));
    return 0;
}
