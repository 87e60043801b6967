// Touch phases and key edges across frames, as the driver injects them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Register.h"
#include "engine/platform/DriverCommands.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Installs input in a world and steps it by hand. Injected events wait until Frame runs, so the
// tests inject, run a frame and then read what that frame shows.
class InputFrames : public ::testing::Test {
protected:
    InputFrames() { InstallInput(world, EngineOptions{}); }
    void Frame() { world.Frame(1.0f / 60.0f); }
    // Looks a touch up by finger id, because its place in Touches() depends on the order in which
    // touches began. Returns a copy, or nullopt once the touch is gone.
    std::optional<Touch> TouchOf(int id) const {
        for (const Touch& t : input::Touches())
            if (t.fingerId == id) return t;
        return std::nullopt;
    }
    // Only declared here; RunSteps takes its vector by reference, which needs no complete type
    // until the definition below.
    struct Step;
    void RunSteps(const std::vector<Step>& steps);
    World world;
};

// One frame of a script: what to inject before it and what touch 0 must look like after it. When
// phase is nullopt, position and delta are not checked.
struct InputFrames::Step {
    std::vector<std::pair<TouchPhase, glm::vec2>> inject;  // for touch 0, before the frame
    std::optional<TouchPhase> phase;                       // after the frame; nullopt = gone
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

// Runs the steps in order on one continuing touch, one frame per step, so each expectation depends
// on the steps before it.
void InputFrames::RunSteps(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (const auto& [phase, at] : steps[i].inject) input::InjectTouch(0, phase, at);
        Frame();
        const std::optional<Touch> t = TouchOf(0);
        // Stops the script when presence differs, since the lines below would otherwise read a
        // touch or a phase that isn't there.
        ASSERT_EQ(t.has_value(), steps[i].phase.has_value());
        if (!t) continue;
        EXPECT_EQ(t->phase, *steps[i].phase);
        EXPECT_EQ(t->position, steps[i].position);
        EXPECT_EQ(t->deltaPosition, steps[i].delta);
    }
}

TEST_F(InputFrames, DragHoldsStationaryAndEndsForOneFrame) {
    using P = TouchPhase;
    // The two moves in the third frame merge into one: the position is the last, and the delta is
    // measured from the previous frame, (15, 25) - (10, 20) = (5, 5). The end carries its own
    // movement, (1, 0), and stays visible for one frame before the touch disappears.
    RunSteps({
                 {{{P::Began, {10, 20}}}, P::Began, {10, 20}, {0, 0}},
                 {{}, P::Stationary, {10, 20}, {0, 0}},
                 {{{P::Moved, {12, 21}}, {P::Moved, {15, 25}}}, P::Moved, {15, 25}, {5, 5}},
                 {{}, P::Stationary, {15, 25}, {0, 0}},
                 {{{P::Ended, {16, 25}}}, P::Ended, {16, 25}, {1, 0}},
                 {{}, std::nullopt},
             });
}

TEST_F(InputFrames, TapWithinOneFrameStillShowsBeganThenEnded) {
    using P = TouchPhase;
    // Began and Moved share the first frame, which shows the moved position but no delta, as a new
    // touch has no earlier frame to measure from. Ended is held back a frame; otherwise code
    // polling once per frame would never see the tap begin.
    RunSteps({
                 {{{P::Began, {5, 5}}, {P::Moved, {6, 5}}, {P::Ended, {6, 5}}}, P::Began, {6, 5}, {0, 0}},
                 {{}, P::Ended, {6, 5}, {0, 0}},
                 {{}, std::nullopt},
             });
}

TEST_F(InputFrames, CanceledTouchIsGoneNextFrame) {
    using P = TouchPhase;
    // A canceled touch is shown for one frame like an ended one, but under its own phase, so the
    // two can be told apart.
    RunSteps({
                 {{{P::Began, {1, 1}}}, P::Began, {1, 1}, {0, 0}},
                 {{{P::Canceled, {1, 1}}}, P::Canceled, {1, 1}, {0, 0}},
                 {{}, std::nullopt},
             });
}

TEST_F(InputFrames, EventsWaitingForTheNextFrameKeepTheirOrder) {
    // Touch 0 taps, then touch 1 goes down: touch 1 must not overtake touch 0's end.
    input::InjectTouch(0, TouchPhase::Began, {1, 1});
    // This end can't share a frame with its Began, so it waits, and the events queued after it
    // wait too, even those of another finger or of the keyboard. The first frame therefore shows
    // touch 0 alone and no key.
    input::InjectTouch(0, TouchPhase::Ended, {1, 1});
    input::InjectTouch(1, TouchPhase::Began, {9, 9});
    input::InjectKey("space", true);
    Frame();
    ASSERT_EQ(input::TouchCount(), 1);
    EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_FALSE(input::GetKeyDown("space"));
    Frame();
    ASSERT_EQ(input::TouchCount(), 2);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
    EXPECT_EQ(input::Touches()[0].fingerId, 0);  // the order they began in
    EXPECT_TRUE(input::GetKeyDown("space"));
    Frame();
    // Touch 0 has had its one frame as Ended and is dropped; touch 1 stays without any new event.
    ASSERT_EQ(input::TouchCount(), 1);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Stationary);
}

TEST_F(InputFrames, KeyEdgesLastOneFrame) {
    struct Step {
        std::vector<bool> inject;  // "space" events before the frame
        bool held, down, up;
    };
    // The steps run on one key, each from the state the last one left. In the sixth, press and
    // release arrive together: that frame shows the key held and down, and the release edge
    // follows in the next, though nothing more is injected.
    const std::vector<Step> steps = {
        {{true}, true, true, false},
        {{}, true, false, false},
        {{true}, true, false, false},  // a doubled press changes nothing
        {{false}, false, false, true},
        {{}, false, false, false},
        {{true, false}, true, true, false},  // press and release in one frame: split over two
        {{}, false, false, true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (bool down : steps[i].inject) input::InjectKey("space", down);
        Frame();
        EXPECT_EQ(input::GetKey("space"), steps[i].held);
        EXPECT_EQ(input::GetKeyDown("space"), steps[i].down);
        EXPECT_EQ(input::GetKeyUp("space"), steps[i].up);
    }
}

TEST_F(InputFrames, BackIsEscape) {
    // Both names stand for one key: a press sent under one reads back under the other.
    input::InjectKey("back", true);
    Frame();
    EXPECT_TRUE(input::GetKeyDown("escape"));
    EXPECT_TRUE(input::GetKey("back"));
    EXPECT_FALSE(input::GetKey("space"));
}

TEST_F(InputFrames, BadInputIsLoggedAndDropped) {
    // Must exist before the calls below, whose messages it is to catch.
    log::Capture capture;
    input::InjectKey("spacebar", true);
    input::InjectTouch(-1, TouchPhase::Began, {0, 0});
    // Finger 4 never began, so its move has no touch to update. It is dropped with a warning,
    // while the malformed id and key name above are errors.
    input::InjectTouch(4, TouchPhase::Moved, {0, 0});
    Frame();
    EXPECT_EQ(input::TouchCount(), 0);
    EXPECT_FALSE(input::GetKey("spacebar"));
    EXPECT_TRUE(capture.Contains("unknown key 'spacebar'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("touch id -1", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("touch 4 is not down", LogLevel::Warning));
}

TEST_F(InputFrames, DriverCommandsQueueForTheNextFrame) {
    const DriverCommand* touch = FindDriverCommand("touch");
    const DriverCommand* key = FindDriverCommand("key");
    const DriverCommand* pad = FindDriverCommand("pad");
    // The commands are called through these pointers, so a missing one has to end the test here.
    ASSERT_TRUE(touch && key && pad);
    (*touch)(world, Json{{"op", "touch"}, {"id", 2}, {"phase", "began"}, {"x", 100}, {"y", 200}});
    (*key)(world, Json{{"op", "key"}, {"key", "r"}, {"down", true}});
    (*pad)(world, Json{{"op", "pad"}, {"button", "righttrigger"}, {"down", true}});
    (*pad)(world, Json{{"op", "pad"}, {"stick", "right"}, {"x", 3.0}, {"y", -1.0}});
    // The commands only queue their events; nothing is visible before the frame.
    EXPECT_EQ(input::TouchCount(), 0);
    Frame();
    ASSERT_EQ(input::TouchCount(), 1);
    EXPECT_EQ(TouchOf(2)->position, glm::vec2(100, 200));
    EXPECT_TRUE(input::GetKeyDown("r"));
    EXPECT_TRUE(input::GetPadButtonDown(PadButton::RightTrigger));
    // x is cut from 3 to 1 first, giving (1, -1), whose length of about 1.41 is then brought to 1:
    // roughly (0.71, -0.71). Without the cut the direction would lean far more to x. y keeps its
    // sign, as the command already takes it with up positive.
    EXPECT_EQ(input::GetPadStick(PadStick::Right), glm::normalize(glm::vec2(1.0f, -1.0f))) << "clamped, then stretched to at most 1";

    // Each request has one fault: a name that isn't known, a negative id or a missing field. Here
    // the command throws, where the inject functions above log and drop, so the sender of the
    // request learns of it.
    const std::vector<Json> bad = {
        {{"op", "touch"}, {"id", 0}, {"phase", "pressed"}, {"x", 1}, {"y", 1}},
        {{"op", "touch"}, {"id", -3}, {"phase", "began"}, {"x", 1}, {"y", 1}},
        {{"op", "touch"}, {"id", 0}, {"phase", "began"}, {"x", 1}},
        {{"op", "key"}, {"key", "hyperspace"}, {"down", true}},
        {{"op", "key"}, {"key", "space"}},
        {{"op", "pad"}, {"button", "z"}, {"down", true}},
        {{"op", "pad"}, {"button", "a"}},
        {{"op", "pad"}, {"stick", "middle"}, {"x", 0}, {"y", 0}},
        {{"op", "pad"}, {"stick", "left"}, {"x", 0}},
    };
    for (const Json& request : bad) {
        SCOPED_TRACE(request.dump());
        const DriverCommand* command = FindDriverCommand(request["op"].get<std::string>());
        EXPECT_THROW((*command)(world, request), DriverError);
    }
}

}  // namespace
}  // namespace gf
