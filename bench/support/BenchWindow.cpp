/*
 * Sets a world up for timed drawing and reads process CPU time. A caller opens the window first,
 * returns if that fails, and subtracts two CPU readings taken around its loop.
 */
#include "bench/support/BenchWindow.h"

#include <sys/resource.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/EngineOptions.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/Register.h"
#include "engine/scene/World.h"

namespace gf::bench {

bool OpenWindow(benchmark::State& state, World& world) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return false;
    }
    log::SetEcho(false);
    EngineOptions options;
    options.width = 1280;
    options.height = 720;
    options.fixedDt = 1.0 / 60.0;  // no vsync: as fast as it goes
    InstallRender(world, options);
    // Whether a window came up is read from the render system, so this must follow InstallRender.
    if (!world.GetSystem<RenderSystem>()->drawing()) {
        state.SkipWithError("no GL window");
        return false;
    }
    return true;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Whole seconds plus microseconds: 2 s and 500000 us give 2.5.
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace gf::bench
