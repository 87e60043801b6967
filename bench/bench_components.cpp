// Per-frame cost of World::Frame with N active components whose OnUpdate is empty, against
// a bare loop making the same N virtual calls, in the same run.
//
// Instruction counts (wall-clock time on a shared machine varies, these do not):
// `bench/instructions --only tick` counts OneWorldFrame and OneBareFrame under callgrind.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

// The bare loop's objects: heap-allocated one by one, as components are. Outside an
// anonymous namespace and with two final types, so that the compiler cannot turn the
// virtual call into a direct one (the world's calls cannot be either).
namespace bare {
struct Tick {
    virtual ~Tick() = default;
    virtual void OnUpdate() = 0;
};
struct EmptyTick : Tick {
    void OnUpdate() override {}
};
struct OtherEmptyTick : Tick {
    void OnUpdate() override {}
};
volatile bool g_useOther = false;  // never set: every object is an EmptyTick
}  // namespace bare

namespace {

using BareTick = bare::Tick;

class EmptyTick : public gf::Component {
protected:
    void OnUpdate() override {}
};

constexpr float kFrameSeconds = 1.0f / 60.0f;

[[gnu::noinline]] void OneWorldFrame(gf::World& world) { world.Frame(kFrameSeconds); }

[[gnu::noinline]] void OneBareFrame(const std::vector<BareTick*>& ticks) {
    for (BareTick* t : ticks) t->OnUpdate();
}

void WorldFrame(benchmark::State& state) {
    gf::log::SetEcho(false);
    gf::World world;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) world.CreateObject("Empty").AddComponent<EmptyTick>();
    for (int i = 0; i < 3; ++i) world.Frame(kFrameSeconds);  // first frames and the first ticks
    for (auto _ : state) OneWorldFrame(world);
    state.counters["ns_per_component"] =
        benchmark::Counter(double(state.iterations()) * double(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BareLoop(benchmark::State& state) {
    const auto count = state.range(0);
    std::vector<std::unique_ptr<BareTick>> owned;
    std::vector<BareTick*> ticks;
    for (int64_t i = 0; i < count; ++i) {
        if (bare::g_useOther) owned.push_back(std::make_unique<bare::OtherEmptyTick>());
        else owned.push_back(std::make_unique<bare::EmptyTick>());
        ticks.push_back(owned.back().get());
    }
    benchmark::DoNotOptimize(ticks.data());
    for (auto _ : state) {
        OneBareFrame(ticks);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(double(state.iterations()) * double(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(WorldFrame)->Arg(1000)->Arg(10000);
BENCHMARK(BareLoop)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
