// The level controller during play: setting the level up, the after-shot check, the
// pause toggle and the application pause, and leaving the level.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/LevelSceneFixture.h"

namespace glassfire::test {
namespace {

using LevelControllerTest = LevelSceneTest;

TEST_F(LevelControllerTest, OpensTheChosenLevelAndFillsTheObjectivePanel) {
    struct Case {
        int level, time, ammo;
        const char* bottles;
    };
    for (const Case& c : {Case{1, 45, 12, "3"}, Case{2, 90, 7, "1"}}) {
        SCOPED_TRACE(c.level);
        SetLevels({{45, 12}, {90, 7}, {30, 30}});
        Open(c.level);
        EXPECT_EQ(state->gameState(), GAMESTATE::OBJECTIVE);
        for (int root = 1; root <= 3; ++root)
            EXPECT_EQ(Shown(fmt::format("Roots/Level{}", root)), root == c.level) << "root " << root;
        EXPECT_EQ(Label("Ui/Hud/Bottles"), c.bottles);
        EXPECT_EQ(Label("Ui/Objective/Bottles"), c.bottles);
        EXPECT_EQ(Label("Ui/Objective/Seconds"), std::to_string(c.time));
        EXPECT_EQ(Label("Ui/Objective/Cartridges"), std::to_string(c.ammo));
        EXPECT_EQ(Label("Ui/Objective/Level"), fmt::format("Level {}", c.level));
        EXPECT_EQ(Label("Ui/Hud/Level"), fmt::format("Level {}", c.level));
        EXPECT_EQ(Label("Ui/Hud/Coins"), "0");
        EXPECT_TRUE(Shown("Ui/Objective"));
        EXPECT_EQ(ads.calls.front(), "ShowBanner");
        TearDown();
        SetUp();
    }
}

TEST_F(LevelControllerTest, ALevelWithoutBottlesIsLoggedAndItsFirstShotWins) {
    gf::log::Capture log;
    Play(3);
    EXPECT_TRUE(log.Contains("There is no bottles to shoot", gf::LogLevel::Error));
    EXPECT_EQ(Label("Ui/Hud/Bottles"), "") << "left unchanged";
    EXPECT_EQ(Label("Ui/Objective/Bottles"), "0");
    ShootAndFrame(0);
    EXPECT_EQ(state->gameState(), GAMESTATE::GAMEWIN);
}

TEST_F(LevelControllerTest, EachBrokenBottlePaysTenCoinsAndAHundredPoints) {
    Play(1);
    ShootAndFrame(1);
    ShootAndFrame(1);
    EXPECT_EQ(level->levelCoins(), 20);
    EXPECT_EQ(level->levelScore(), 200);
    EXPECT_EQ(Label("Ui/Hud/Coins"), "20");
    EXPECT_EQ(Label("Ui/Hud/Bottles"), "1");
}

TEST_F(LevelControllerTest, AMissWithCartridgesLeftOnlyRefreshesTheBottleCount) {
    Play(1);
    world().FindByPath("Ui/Hud/Bottles")->GetComponent<gf::Text>()->text = "stale";
    ShootAndFrame(0);
    EXPECT_EQ(Label("Ui/Hud/Bottles"), "3");
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(LevelControllerTest, TheLastBottleWithTheLastCartridgeWins) {
    SetLevels({{30, 3}, {30, 30}, {30, 30}});
    Play(1);
    ShootAndFrame(1);
    ShootAndFrame(1);
    ASSERT_EQ(player->ammoCount, 1);
    ShootAndFrame(1);
    EXPECT_EQ(player->ammoCount, 0);
    EXPECT_EQ(state->gameState(), GAMESTATE::GAMEWIN) << "the bottles are counted before the cartridges";
    EXPECT_EQ(Label("Ui/Hud/Bottles"), "0");
    EXPECT_FALSE(Shown("Ui/Failed"));
}

TEST_F(LevelControllerTest, TheLastCartridgeWithBottlesLeftLosesForNow) {
    SetLevels({{30, 2}, {30, 30}, {30, 30}});
    Play(1);
    ShootAndFrame(1);
    ShootAndFrame(0);
    EXPECT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER);
    EXPECT_EQ(Label("Ui/Failed/Left"), "Bottles Left: 2");
    EXPECT_EQ(analytics.calls, std::vector<std::string>{"event level_failed_pregameover level=Level_1"});
}

TEST_F(LevelControllerTest, TwoShotsInOneFrameRunOneCheck) {
    Play(1);
    const std::size_t before = world().runningSequenceCount();
    Shoot(1);
    Shoot(1);
    EXPECT_EQ(world().runningSequenceCount(), before + 1) << "the second shot replaces the first check";
    Frame();
    EXPECT_EQ(world().runningSequenceCount(), before);
    EXPECT_EQ(Label("Ui/Hud/Bottles"), "1");
    EXPECT_EQ(level->levelCoins(), 20) << "both hits count";
}

TEST_F(LevelControllerTest, PauseToggle) {
    Open(1);
    level->onPause();  // the pause button on the objective panel starts play
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_FALSE(Shown("Ui/Pause"));
    EXPECT_TRUE(analytics.calls.empty());

    ads.Ad_at_pause = true;
    level->onPause();
    EXPECT_EQ(state->gameState(), GAMESTATE::PAUSE);
    EXPECT_EQ(ads.calls.back(), "ShowCommonInterstitial Pausebtn");
    EXPECT_EQ(analytics.calls, std::vector<std::string>{fmt::format("event Funnel_Pausebtn Scene{}=Pausebtn",
                                                                     world().activeSceneIndex())});
    EXPECT_FALSE(Shown("Ui/Pause")) << "the panel follows 0.2 s later";
    Run(0.25);
    EXPECT_TRUE(Shown("Ui/Pause"));

    level->onPause();  // resume from the pause menu
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_FALSE(Shown("Ui/Pause"));
}

TEST_F(LevelControllerTest, TheApplicationPausedPausesOnlyAPlayingLevel) {
    Open(1);
    for (GAMESTATE other : {GAMESTATE::OBJECTIVE, GAMESTATE::PAUSE, GAMESTATE::PREGAMEOVER, GAMESTATE::GAMEOVER,
                            GAMESTATE::GAMEWIN}) {
        state->gameState(other);
        world().SendApplicationPause(true);
        world().SendApplicationPause(false);
        EXPECT_EQ(state->gameState(), other) << GameStateName(other);
    }
    state->gameState(GAMESTATE::PLAYING);
    world().SendApplicationPause(true);
    EXPECT_EQ(state->gameState(), GAMESTATE::PAUSE);
    world().SendApplicationPause(false);
    Run(0.5);
    EXPECT_EQ(state->gameState(), GAMESTATE::PAUSE) << "coming back leaves the level paused";
    EXPECT_TRUE(Shown("Ui/Pause"));
}

TEST_F(LevelControllerTest, LeavingSetsTheLevelNumberAndCopiesTheLoaderIn) {
    struct Case {
        int increment;  // -1: home
        int levelAfter;
        const char* adCall;
        bool funnel;
    };
    for (const Case& c : {Case{1, 3, "ShowCommonInterstitial NextBtn", true}, Case{0, 2, "ShowInterstitial2", true},
                          Case{-1, 0, "ShowInterstitialExit", false}}) {
        SCOPED_TRACE(c.increment);
        ads.Ad_at_nextbtn = true;
        Play(2);
        if (c.increment < 0) level->Home();
        else level->Next(c.increment);
        EXPECT_EQ(levelNumber->value, c.levelAfter);
        EXPECT_EQ(world().FindAllByName("Loader", true).size(), 2u) << "the loader is copied in at once";
        const std::size_t adsBefore = ads.calls.size();
        Run(0.05);
        const std::vector<std::string> adCalls(ads.calls.begin() + std::ptrdiff_t(adsBefore), ads.calls.end());
        EXPECT_EQ(adCalls, std::vector<std::string>{c.adCall});
        std::vector<std::string> funnel;
        if (c.funnel) funnel.push_back(fmt::format("event Funnel_LevelBtn Scene{}=LevelBtn", world().activeSceneIndex()));
        EXPECT_EQ(analytics.calls, funnel);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace glassfire::test
