// The level countdown: its two label forms, counting only while PLAYING, the loss raised
// in the 0:00 tick, the end at a win, the restart of a revive, and the 300 s fallback.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/level/Timer.h"
#include "tests/game/LevelflowFixture.h"

namespace glassfire::test {
namespace {

class LevelTimerTest : public LevelflowTest {
protected:
    void SetUp() override {
        LevelflowTest::SetUp();
        AddScene(R"({"objects": [
            {"name": "Time", "components": [{"type": "Text"},
                {"type": "timer", "data": "Levels", "lvl": "LevelNumber", "stateData": "State", "gameOver": "TimeUp"}]},
            {"name": "Loss", "components": [{"type": "Tally"},
                {"type": "GameEventListener", "Event": "TimeUp", "Response": [{"target": "Loss", "component": "Tally", "op": "Add"}]}]}]})");
        gf::GameObject* time = world().FindByPath("Time");
        clock = time->GetComponent<timer>();
        label = time->GetComponent<gf::Text>();
        losses = world().FindByPath("Loss")->GetComponent<Tally>();
    }

    // The first frame starts the countdown; the checks below then fall half-way between
    // two of its ticks, so each second of frames holds exactly one tick.
    void Begin() {
        Frame();
        Run(0.5);
    }
    void Second() { Run(1.0); }

    timer* clock = nullptr;
    gf::Text* label = nullptr;
    Tally* losses = nullptr;
};

TEST_F(LevelTimerTest, CountsDownFromTheStartLabelAndRaisesTheLossInTheZeroTick) {
    state->gameState(GAMESTATE::OBJECTIVE);
    Begin();
    EXPECT_EQ(label->text, "0 : 30");
    EXPECT_EQ(clock->lvlTime, 30);

    Run(3.0);  // the objective panel is open: nothing is counted
    EXPECT_EQ(label->text, "0 : 30");
    state->gameState(GAMESTATE::PLAYING);
    Second();
    EXPECT_EQ(label->text, "0:29");
    for (int left = 28; left >= 1; --left) {
        Second();
        ASSERT_EQ(label->text, fmt::format("0:{:02}", left));
        ASSERT_EQ(losses->count, 0) << "raised early at " << left;
    }
    Second();
    EXPECT_EQ(label->text, "0:00");
    EXPECT_EQ(clock->lvlTime, 0);
    EXPECT_EQ(losses->count, 1) << "the loss belongs to the tick that shows 0:00";
    Run(3.0);
    EXPECT_EQ(losses->count, 1) << "the countdown ended with its raise";
}

TEST_F(LevelTimerTest, PauseAndRevivalStatesHoldTheTimeAndAWinEndsTheCountdown) {
    state->gameState(GAMESTATE::PLAYING);
    Begin();
    Run(5.0);
    EXPECT_EQ(label->text, "0:25");
    for (GAMESTATE holding : {GAMESTATE::PAUSE, GAMESTATE::PREGAMEOVER, GAMESTATE::OBJECTIVE}) {
        state->gameState(holding);
        Run(10.0);
        EXPECT_EQ(clock->lvlTime, 25) << GameStateName(holding);
    }
    state->gameState(GAMESTATE::PLAYING);
    Second();
    EXPECT_EQ(label->text, "0:24");

    state->gameState(GAMESTATE::GAMEWIN);
    Run(40.0);
    EXPECT_EQ(clock->lvlTime, 24) << "a win keeps the seconds left for the bonus";
    state->gameState(GAMESTATE::PLAYING);
    Run(3.0);
    EXPECT_EQ(clock->lvlTime, 24) << "the ended countdown does not come back";
    EXPECT_EQ(losses->count, 0);
}

TEST_F(LevelTimerTest, ARestartLeavesOneCountdownFromTheFullTime) {
    state->gameState(GAMESTATE::PLAYING);
    Begin();
    Run(12.0);
    EXPECT_EQ(clock->lvlTime, 18);
    clock->PlayTimer();  // a revive
    EXPECT_EQ(label->text, "0 : 30");
    Run(0.5);
    Second();
    EXPECT_EQ(clock->lvlTime, 29) << "two countdowns would take two seconds a tick";
    EXPECT_EQ(label->text, "0:29");
}

TEST_F(LevelTimerTest, ARecordWithoutAPositiveTimeGetsFiveMinutes) {
    state->gameState(GAMESTATE::PLAYING);
    Frame();
    for (int bad : {0, -4}) {
        SetLevels({{bad, 30}});
        clock->PlayTimer();
        EXPECT_EQ(label->text, "5 : 0") << bad;
        Run(1.5);
        EXPECT_EQ(label->text, "4:59") << bad;
    }
    levelNumber->value = 7;  // no such record: logged, the same safe limit
    gf::log::Capture log;
    clock->PlayTimer();
    EXPECT_EQ(clock->lvlTime, 300);
    EXPECT_TRUE(log.Contains("no level record", gf::LogLevel::Error));
}

}  // namespace
}  // namespace glassfire::test
