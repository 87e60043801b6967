#include "bench/support/BenchWindow.h"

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
    if (!world.GetSystem<RenderSystem>()->drawing()) {
        state.SkipWithError("no GL window");
        return false;
    }
    return true;
}

}  // namespace gf::bench
