// Game controllers through SDL's virtual joystick: buttons with one-frame edges (A, B and the
// D-pad read as keys too), triggers as buttons, sticks with their dead zone, and a pad
// plugged in and pulled out while held.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Register.h"
#include "engine/scene/World.h"
#include "tests/support/VirtualPad.h"

namespace gf {
namespace {

using test::VirtualPad;

// Runs pad events through a world with input installed. A change made on a virtual pad shows up in
// the input queries after the next Frame, so the tests change the pad, run a frame and then read.
class Pads : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        InstallInput(world, EngineOptions{});
        OpenGamepads(world);
    }
    void Frame() { world.Frame(1.0f / 60.0f); }

    World world;
};

TEST_F(Pads, ButtonsTriggersAndSticksReadAsOnePad) {
    VirtualPad pad;
    // The new pad is picked up in this frame, before the first button is pressed.
    Frame();  // plugged in

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frame();
    EXPECT_TRUE(input::GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(input::GetKeyDown("return")) << "A reads as return";
    EXPECT_TRUE(input::GetKeyDown("left")) << "the D-pad reads as the arrows";
    EXPECT_FALSE(input::GetKeyDown("escape"));
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    // A goes up and B goes down in the same frame while the D-pad stays untouched, so one frame
    // shows a release, a press and a hold side by side.
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    Frame();
    EXPECT_TRUE(input::GetPadButtonUp(PadButton::A));
    EXPECT_TRUE(input::GetKeyDown("back")) << "B is the back key";
    EXPECT_TRUE(input::GetKey("left"));
    EXPECT_FALSE(input::GetKeyDown("left")) << "held, not pressed again";

    // The rows run in order, because the trigger presses and releases at different levels. At 0.4
    // it is up on the way in, but after 0.6 the same 0.4 still counts as down, and only 0.3 lets
    // go. A finger resting near one level therefore doesn't make it flicker.
    const struct {
        float value;
        bool down, pressed;
    } trigger[] = {{0.4f, false, false}, {0.6f, true, true}, {0.4f, true, false}, {0.3f, false, false}, {0.9f, true, true}};
    for (const auto& t : trigger) {
        pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, t.value);
        Frame();
        EXPECT_EQ(input::GetPadButton(PadButton::RightTrigger), t.down) << "right trigger at " << t.value;
        EXPECT_EQ(input::GetPadButtonDown(PadButton::RightTrigger), t.pressed) << "right trigger at " << t.value;
    }
    EXPECT_FALSE(input::GetPadButton(PadButton::LeftTrigger));

    // The range beyond the dead zone is stretched to run from 0 to 1, so there is no jump at its
    // edge. With an edge at 0.2, a push of 0.6 reads (0.6 - 0.2) / (1 - 0.2) = 0.5.
    const struct {
        float x, y;  // as SDL reports: y down
        glm::vec2 read;
    } stick[] = {{1.0f, 0.0f, {1.0f, 0.0f}},
                 {0.0f, -1.0f, {0.0f, 1.0f}},   // pushed up reads as y up
                 {0.15f, 0.0f, {0.0f, 0.0f}},   // inside the dead zone
                 {0.6f, 0.0f, {0.5f, 0.0f}}};  // stretched from its edge
    for (const auto& s : stick) {
        pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, s.x);
        pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, s.y);
        Frame();
        const glm::vec2 read = input::GetPadStick(PadStick::Right);
        // SDL carries an axis as a 16-bit integer, so a fraction such as 0.6 comes back slightly
        // rounded.
        EXPECT_NEAR(read.x, s.read.x, 1e-3f) << s.x << "," << s.y;
        EXPECT_NEAR(read.y, s.read.y, 1e-3f) << s.x << "," << s.y;
    }
    // Only the right stick was moved; the left must not pick up its values.
    EXPECT_EQ(input::GetPadStick(PadStick::Left), glm::vec2(0.0f));
}

TEST_F(Pads, APadPulledOutWhileHeldLetsGoAndAnotherCanComeAndGo) {
    // Held by pointer so that the test can pull the pad out halfway by destroying it.
    auto pad = std::make_unique<VirtualPad>();
    Frame();
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    ASSERT_TRUE(input::GetPadButton(PadButton::RightTrigger));
    ASSERT_TRUE(input::GetPadButton(PadButton::Start));
    ASSERT_EQ(input::GetPadStick(PadStick::Right), glm::vec2(1.0f, 0.0f));

    pad.reset();
    Frame();
    // The test never released the trigger; losing the pad must itself produce the release edge, or
    // the game would go on firing.
    EXPECT_TRUE(input::GetPadButtonUp(PadButton::RightTrigger));
    EXPECT_FALSE(input::GetPadButton(PadButton::Start));
    EXPECT_EQ(input::GetPadStick(PadStick::Right), glm::vec2(0.0f)) << "a pulled-out pad turns nothing";

    // Two pads act as one: a button stays down while either holds it.
    VirtualPad first, second;
    Frame();
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    // The second pad still holds A, so this release must not show as one.
    first.Button(SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(input::GetPadButton(PadButton::A));
    // With the first pad's A already up, this takes away the last holder, and the button goes up
    // without a release having been sent.
    second.Unplug();
    Frame();
    EXPECT_TRUE(input::GetPadButtonUp(PadButton::A));
    first.Button(SDL_CONTROLLER_BUTTON_X, true);
    Frame();
    EXPECT_TRUE(input::GetPadButtonDown(PadButton::X)) << "the pad left in still plays";
}

}  // namespace
}  // namespace gf
