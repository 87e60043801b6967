// The real-time loop while the game is off screen: it waits for an event instead of ticking
// at 60 Hz, an event wakes it at once, and the time it slept is not replayed as one long frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/platform/internal/FrameLoop.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// A clock that moves only when the loop waits, with the loop's waits written down.
class FakePacer : public FramePacer {
public:
    Clock::time_point Now() override { return now; }
    void SleepUntil(Clock::time_point until) override {
        journal += "s";
        if (until > now) now = until;
    }
    void WaitForEvent(std::chrono::milliseconds longest) override {
        journal += "W";
        // The first wait times out; the second ends on the foreground event a minute on.
        if (++waits == 1) {
            now += longest;
        } else {
            now += std::chrono::seconds(60);
            screen::SetHidden(false);
        }
    }

    Clock::time_point now{};
    std::string journal;
    int waits = 0;
};

TEST(FrameLoop, OffScreenItSleepsUntilAnEventAndDoesNotReplayTheTimeAway) {
    World world;
    FakePacer pacer;
    std::vector<float> deltas;
    const auto frameDone = [&](int framesRun) {
        pacer.journal += "F";
        deltas.push_back(world.time().unscaledDeltaTime);
        if (framesRun == 2) screen::SetHidden(true);  // this frame's input saw the background event
    };
    RunRealTimeFrames(world, pacer, [](int framesRun) { return framesRun < 6; }, frameDone);
    screen::SetHidden(false);

    // Two frames on screen, then one frame per wait (the second wait is woken by the
    // foreground), then 60 Hz again.
    EXPECT_EQ(pacer.journal, "FsFsWFsWFsFsFs");
    ASSERT_EQ(deltas.size(), 6u);
    for (std::size_t i = 1; i < deltas.size(); ++i)
        EXPECT_NEAR(deltas[i], 1.0f / 60.0f, 1e-4f) << "frame " << i + 1;
}

}  // namespace
}  // namespace gf
