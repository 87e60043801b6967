#pragma once
// The windowed benchmarks' set-up: a 1280x720 GL window on the X display (Xvfb in CI),
// frames as fast as they go.
#include <benchmark/benchmark.h>

namespace gf {
class World;
}

namespace gf::bench {

// Opens the window and installs rendering into `world`; false, with the benchmark
// skipped and the reason given, when there is no display or no GL window.
bool OpenWindow(benchmark::State& state, World& world);

// CPU seconds of the whole process so far, software GL's drawing threads included: the
// benchmark's own CPU column counts the main thread only.
double ProcessCpuSeconds();

}  // namespace gf::bench
