// SDL events reach the game as touches and keys, in drawable pixels from the bottom-left.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/input/internal/WindowPoints.h"
#include "engine/input/Register.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Each test gets its own 200 by 100 window and a World with input installed. Pushed events wait in
// SDL's queue and reach the input functions when the test calls world.Frame, so a frame has to run
// between a push and the checks on it.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a video driver already named in the environment. The call
        // must come before SDL_InitSubSystem, which picks the driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 200, 100, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        // Creating a window can queue events of its own, so they are pumped and dropped here,
        // before input is installed, to leave what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        InstallInput(world, EngineOptions{});
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an assertion in SetUp fails, so the window may still
        // be null here.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so the type decides which one is filled. x and y are window points from the top-left corner,
    // as SDL reports them.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void PushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    SDL_Window* window = nullptr;
    World world;
};

TEST_F(SdlEvents, LeftButtonIsTouchZeroWithYFlipped) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 20);
    world.Frame(0.016f);
    ASSERT_EQ(input::TouchCount(), 1);
    EXPECT_EQ(input::Touches()[0].fingerId, 0);
    EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input::Touches()[0].position, glm::vec2(50, 80));

    PushMouse(SDL_MOUSEMOTION, 60, 10);
    world.Frame(0.016f);
    EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Moved);
    // SDL's y went from 20 to 10, which counted from the bottom is 80 to 90, hence +10.
    EXPECT_EQ(input::Touches()[0].deltaPosition, glm::vec2(10, 10));
    EXPECT_EQ(input::MousePosition(), glm::vec2(60, 90));

    PushMouse(SDL_MOUSEBUTTONUP, 60, 10);
    world.Frame(0.016f);
    EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Ended);
    world.Frame(0.016f);
    EXPECT_EQ(input::TouchCount(), 0);

    PushMouse(SDL_MOUSEMOTION, 0, 0);  // hovering moves the pointer, not a touch
    world.Frame(0.016f);
    EXPECT_EQ(input::TouchCount(), 0);
    EXPECT_EQ(input::MousePosition(), glm::vec2(0, 100));
}

TEST_F(SdlEvents, FingersGetTheSmallestFreeIds) {
    // x and y are fractions of the window, not points: 0.5 and 0.25 become 0.5 * 200 = 100 and 100
    // - 0.25 * 100 = 75.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.windowID = SDL_GetWindowID(window);
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 902, 0.1f, 0.5f);
    world.Frame(0.016f);
    ASSERT_EQ(input::TouchCount(), 2);
    EXPECT_EQ(input::Touches()[0].fingerId, 0);
    EXPECT_EQ(input::Touches()[0].position, glm::vec2(100, 75));
    EXPECT_EQ(input::Touches()[1].fingerId, 1);
    finger(SDL_FINGERUP, 901, 0.5f, 0.25f);
    // The first frame reports the lifted finger as ended and the second drops it, which frees its
    // id.
    world.Frame(0.016f);
    world.Frame(0.016f);
    finger(SDL_FINGERDOWN, 903, 0.9f, 0.9f);
    world.Frame(0.016f);
    ASSERT_EQ(input::TouchCount(), 2);
    // The new finger comes second although its id is the smaller one: the list is not sorted by
    // id.
    EXPECT_EQ(input::Touches()[1].fingerId, 0);  // id 0 was free again
    EXPECT_EQ(input::Touches()[1].phase, TouchPhase::Began);
}

TEST_F(SdlEvents, KeysAndHooks) {
    int hooked = 0;
    const int hook = input::AddEventHook([&](const SDL_Event& e) { hooked += e.type == SDL_KEYDOWN; });
    PushKey(SDL_KEYDOWN, SDLK_e);
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    world.Frame(0.016f);
    EXPECT_TRUE(input::GetKeyDown("e"));
    EXPECT_TRUE(input::GetKeyDown("back"));
    EXPECT_EQ(hooked, 2);

    input::RemoveEventHook(hook);
    PushKey(SDL_KEYUP, SDLK_e);
    world.Frame(0.016f);
    EXPECT_TRUE(input::GetKeyUp("e"));
    EXPECT_EQ(hooked, 2);

    // The back key pressed above was not released. It also counts as escape, so losing focus has
    // to end that press.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    world.Frame(0.016f);
    EXPECT_TRUE(input::GetKeyUp("escape"));  // released when focus went away
    EXPECT_FALSE(input::GetKey("escape"));
}

// A high-density display has more drawable pixels than window points: a touch must land on
// the pixel drawn under it, whatever the ratio (the test display has only 1x).
TEST(WindowPoints, MouseAndFingersLandOnTheDrawablePixelUnderThem) {
    struct Case {
        input::WindowSizes sizes;
        glm::vec2 point, fraction;  // the same place, as the mouse and a finger report it
        glm::vec2 pixel;
    };
    // At 2x, point (320, 180) is 640 pixels across and 360 down, so 1440 - 360 = 1080 from the
    // bottom. The ratios and fractions are exact in binary, which lets the results be compared
    // with EXPECT_EQ.
    const Case cases[] = {
        {{{1280, 720}, {1280, 720}}, {320, 180}, {0.25f, 0.25f}, {320, 540}},
        {{{1280, 720}, {2560, 1440}}, {320, 180}, {0.25f, 0.25f}, {640, 1080}},  // 2x
        {{{1200, 540}, {2400, 1080}}, {1200, 540}, {1.0f, 1.0f}, {2400, 0}},     // bottom-right corner
        {{{800, 600}, {1200, 900}}, {0, 0}, {0.0f, 0.0f}, {0, 900}},             // 1.5x, top-left corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input::PixelsFromPoints(c.sizes, c.point), c.pixel) << c.sizes.pixels.x << " over " << c.sizes.points.x;
        EXPECT_EQ(input::PixelsFromFinger(c.sizes, c.fraction), c.pixel) << c.sizes.pixels.x << " over " << c.sizes.points.x;
    }
}

}  // namespace
}  // namespace gf
