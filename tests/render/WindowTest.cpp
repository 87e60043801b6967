// The window's events: minimise, focus and the system's background pause the game once, and
// resume it once all are back; going to the background writes the preferences.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/FilePreferences.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "engine/render/internal/Window.h"
#include "engine/render/internal/WindowEvents.h"
#include "engine/render/Gl.h"
#include "engine/render/Register.h"
#include "engine/scene/World.h"
#include "tests/support/LookContext.h"
#include "tests/support/TempDir.h"

namespace gf::test {
namespace {

struct PauseProbe : Component {
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

// The small test window, on the context the look tests run on.
EngineOptions SmallWindow() {
    EngineOptions options;
    options.width = 320;
    options.height = 200;
    options.gles = LookOnGles();
    return options;
}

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
    InstallRender(world, SmallWindow());
    ASSERT_TRUE(window::IsOpen());
    auto* probe = world.CreateObject("Probe").AddComponent<PauseProbe>();

    for (Uint8 kind : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED})
        window::HandleEvent(WindowEvent(kind), &world);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(window::IsHidden());
}

// A phone sends the game to the background without closing it, and may end it there
// without a word: the game pauses and its preferences are on disk before that.
TEST(Window, TheBackgroundPausesWithThePreferencesWrittenAndTheForegroundResumes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    log::SetEcho(false);
    TempDir dir;
    Preferences::SetInstance(std::make_unique<FilePreferences>(dir.File("prefs.json")));
    World world;
    InstallRender(world, SmallWindow());
    ASSERT_TRUE(window::IsOpen());
    auto* probe = world.CreateObject("Probe").AddComponent<PauseProbe>();
    auto app = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        window::HandleEvent(e, &world);
    };

    Preferences::Instance().SetString("data", R"({"coins":1234})");
    app(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(probe->calls, std::vector<bool>{true});
    EXPECT_TRUE(window::IsHidden()) << "nothing is drawn in the background";
    EXPECT_TRUE(screen::Hidden()) << "the main loop would go on ticking in the background";
    std::ifstream file(dir.File("prefs.json"));
    const Json written = Json::parse(file, nullptr, false);
    ASSERT_TRUE(written.is_object()) << "the preferences were not written on going to the background";
    EXPECT_EQ(written["strings"].value("data", ""), R"({"coins":1234})");

    // Minimised while away: the foreground alone does not resume it.
    app(SDL_APP_DIDENTERBACKGROUND);
    window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), &world);
    app(SDL_APP_WILLENTERFOREGROUND);
    app(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(probe->calls, std::vector<bool>{true});
    window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), &world);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window::IsHidden());
    EXPECT_FALSE(screen::Hidden());
    window::Close();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
}

// On a high-density display the drawable has more pixels than the window has points; the
// frame must fill the drawable, or it is drawn small and blurred up. The test display is 1x,
// so this checks the path: the screen size and the frame's viewport are the drawable's,
// also after the window changed size.
TEST(Window, TheFrameCoversTheWholeDrawableAreaAfterAResizeToo) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    log::SetEcho(false);
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    World world;
    InstallRender(world, SmallWindow());
    ASSERT_TRUE(window::IsOpen());
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    auto expectFrameOnDrawable = [&](const char* when) {
        world.Frame(1.0f / 60.0f);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(sdlWindow, &w, &h);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(screen::Width(), w) << when;
        EXPECT_EQ(screen::Height(), h) << when;
        EXPECT_EQ(viewport[0], 0) << when;
        EXPECT_EQ(viewport[1], 0) << when;
        EXPECT_EQ(viewport[2], w) << when;
        EXPECT_EQ(viewport[3], h) << when;
    };
    expectFrameOnDrawable("at the start");

    SDL_SetWindowSize(sdlWindow, 420, 260);
    int w = 0, h = 0;
    for (int i = 0; i < 100 && w != 420; ++i) {
        SDL_PumpEvents();
        SDL_GL_GetDrawableSize(sdlWindow, &w, &h);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(w, 420) << "the display did not resize the window";
    window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), &world);
    expectFrameOnDrawable("after the resize");
    window::Close();
}

TEST(Window, OpensAtItsRememberedSizeAndFullscreenUnlessTheCommandLineSaysOtherwise) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    log::SetEcho(false);
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    EngineOptions options = SmallWindow();
    {
        World world;
        InstallRender(world, options);
        ASSERT_TRUE(window::IsOpen());
        SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_RESIZED);
        window::HandleEvent(resized, &world);
        window::SetFullscreen(true);
        window::Close();
    }
    EXPECT_EQ(Preferences::Instance().GetInt("WindowWidth"), 320);
    EXPECT_EQ(Preferences::Instance().GetInt("WindowHeight"), 200);
    EXPECT_EQ(Preferences::Instance().GetInt("WindowFullscreen"), 1);

    Preferences::Instance().SetInt("WindowWidth", 400);
    Preferences::Instance().SetInt("WindowHeight", 99999);  // tampered: brought into range
    Preferences::Instance().SetInt("WindowFullscreen", 0);
    ASSERT_TRUE(window::Open(options));
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_LE(h, 16384);
    EXPECT_FALSE(window::IsFullscreen());
    window::Close();

    options.windowGiven = true;
    ASSERT_TRUE(window::Open(options));
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    window::Close();
}

}  // namespace
}  // namespace gf::test
