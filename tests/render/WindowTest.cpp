// The window's events: minimise and focus pause the game once, and resume it once both are back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/internal/Window.h"
#include "engine/render/internal/WindowEvents.h"
#include "engine/render/Register.h"
#include "engine/scene/World.h"

namespace gf::test {
namespace {

struct PauseProbe : Component {
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

TEST(Window, MinimiseAndFocusPauseOnceAndResumeOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    log::SetEcho(false);
    World world;
    EngineOptions options;
    options.width = 320;
    options.height = 200;
    InstallRender(world, options);
    ASSERT_TRUE(window::IsOpen());
    auto* probe = world.CreateObject("Probe").AddComponent<PauseProbe>();

    for (Uint8 kind : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED})
        window::HandleEvent(WindowEvent(kind), &world);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(window::IsMinimized());
}

}  // namespace
}  // namespace gf::test
