// The level controller during play: setting the level up, the after-shot check, the
// pause toggle and the application pause, and leaving the level.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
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
        // SetLevels() lists seconds and cartridges by level, level 1 first, so {90, 7} belongs to
        // level 2. The two cases differ in each value, which exposes a panel filled from another
        // level's entry.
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
    // A miss is enough here, because the check after a shot looks at the bottles still standing,
    // and zero of them is a win.
    ShootAndFrame(0);
    EXPECT_EQ(state->gameState(), GAMESTATE::GAMEWIN);
}

TEST_F(LevelControllerTest, EachBrokenBottlePaysTenCoinsAndAHundredPoints) {
    Play(1);
    // Level 1 has three bottles: two hits pay 2 x 10 coins and 2 x 100 points and leave one
    // standing.
    ShootAndFrame(1);
    ShootAndFrame(1);
    EXPECT_EQ(level->levelCoins(), 20);
    EXPECT_EQ(level->levelScore(), 200);
    EXPECT_EQ(Label("Ui/Hud/Coins"), "20");
    EXPECT_EQ(Label("Ui/Hud/Bottles"), "1");
}

TEST_F(LevelControllerTest, AMissWithCartridgesLeftOnlyRefreshesTheBottleCount) {
    Play(1);
    // The label would read 3 from the opening anyway, so it is spoiled first; only a check that
    // rewrites it can bring the 3 back.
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
    // Three cartridges for three bottles: the test stops here unless the next shot can use up both
    // at once, the situation in which the order of the two counts decides between win and loss.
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
    // Two cartridges against three bottles: one hit and one miss leave 3 - 1 = 2 standing and no
    // cartridge. The state is the interim PREGAMEOVER, not GAMEOVER.
    ShootAndFrame(0);
    EXPECT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER);
    EXPECT_EQ(Label("Ui/Failed/Left"), "Bottles Left: 2");
    EXPECT_EQ(analytics.calls, std::vector<std::string>{"event level_failed_pregameover level=Level_1"});
}

TEST_F(LevelControllerTest, TwoShotsInOneFrameRunOneCheck) {
    Play(1);
    const std::size_t before = world().runningSequenceCount();
    // Shoot() is used without a frame, so both shots fall before the one pending check, which then
    // finds both bottles gone: 3 - 2 = 1.
    Shoot(1);
    Shoot(1);
    EXPECT_EQ(world().runningSequenceCount(), before + 1) << "the second shot replaces the first check";
    Frame();
    EXPECT_EQ(world().runningSequenceCount(), before);
    EXPECT_EQ(Label("Ui/Hud/Bottles"), "1");
    EXPECT_EQ(level->levelCoins(), 20) << "both hits count";
}

TEST_F(LevelControllerTest, PauseToggle) {
    Play(1);
    ads.Ad_at_pause = true;
    level->onPause();
    EXPECT_EQ(state->gameState(), GAMESTATE::PAUSE);
    EXPECT_EQ(ads.calls.back(), "ShowCommonInterstitial Pausebtn");
    EXPECT_EQ(analytics.calls, std::vector<std::string>{fmt::format("event Funnel_Pausebtn Scene{}=Pausebtn",
                                                                     world().activeSceneIndex())});
    EXPECT_FALSE(Shown("Ui/Pause")) << "the panel follows 0.2 s later";
    // 0.25 s is just past the panel's delay of 0.2 s. The resume below goes through onPause() as
    // well, and it closes the panel without any delay.
    Run(0.25);
    EXPECT_TRUE(Shown("Ui/Pause"));

    level->onPause();  // resume from the pause menu
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_FALSE(Shown("Ui/Pause"));
}

TEST_F(LevelControllerTest, PauseActsOnlyInPlayAndItsButtonShowsOnlyThere) {
    Open(1);
    struct Case {
        GAMESTATE state;
        bool buttonShown;
    };
    // The states are set directly, then one frame lets the button follow. PLAYING and PAUSE check
    // the button only, since a press there would toggle the pause, which other tests cover.
    for (const Case& c : {Case{GAMESTATE::OBJECTIVE, false}, Case{GAMESTATE::PREGAMEOVER, false},
                          Case{GAMESTATE::GAMEOVER, false}, Case{GAMESTATE::GAMEWIN, false},
                          Case{GAMESTATE::PLAYING, true}, Case{GAMESTATE::PAUSE, true}}) {
        SCOPED_TRACE(GameStateName(c.state));
        state->gameState(c.state);
        Frame();
        EXPECT_EQ(Shown("Ui/Hud/PauseButton"), c.buttonShown);
        if (c.buttonShown) continue;
        level->onPause();
        Run(0.25);
        EXPECT_EQ(state->gameState(), c.state) << "a press outside play changes nothing";
        EXPECT_FALSE(Shown("Ui/Pause"));
    }
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(LevelControllerTest, AResumeWithinThePanelDelayLeavesThePanelClosed) {
    Play(1);
    level->onPause();
    // The resume comes at 0.1 s, before the panel is due at 0.2 s. The 0.3 s afterwards make 0.4 s
    // in all, so a panel still scheduled after the resume would have opened by then.
    Run(0.1);
    level->onPause();
    Run(0.3);
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_FALSE(Shown("Ui/Pause"));
}

TEST_F(LevelControllerTest, TheBackKeyPausesResumesAndClosesTheRatePrompt) {
    // One frame with the key down and one with it up, so a second call is a new press and not the
    // same key still held.
    const auto pressBack = [&] {
        gf::input::InjectKey("escape", true);
        Frame();
        gf::input::InjectKey("escape", false);
        Frame();
    };
    Open(1);
    pressBack();
    EXPECT_EQ(state->gameState(), GAMESTATE::OBJECTIVE) << "the objective panel starts play with its own button";

    state->gameState(GAMESTATE::PLAYING);
    pressBack();
    EXPECT_EQ(state->gameState(), GAMESTATE::PAUSE);
    Run(0.25);
    EXPECT_TRUE(Shown("Ui/Pause"));
    pressBack();
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_FALSE(Shown("Ui/Pause"));

    state->gameState(GAMESTATE::GAMEWIN);
    // The win state and the prompt are both put in place by hand, so the key's effect is seen
    // alone: it closes the prompt and leaves the state as it was.
    world().FindByPath("Ui/RatePrompt")->SetActive(true);
    pressBack();
    EXPECT_FALSE(Shown("Ui/RatePrompt"));
    EXPECT_EQ(state->gameState(), GAMESTATE::GAMEWIN);
}

TEST_F(LevelControllerTest, TheApplicationPausedPausesOnlyAPlayingLevel) {
    Open(1);
    // PAUSE is in the list to show that neither an application pause nor the return from one
    // resumes a level that is already paused.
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

TEST_F(LevelControllerTest, LeavingSetsTheLevelNumberAndCopiesTheLoaderInOnce) {
    struct Case {
        int increment;  // -1: home
        int levelAfter;
        const char* adCall;
        bool funnel;
    };
    // Each case starts at level 2: next gives 2 + 1 = 3, an increment of 0 repeats 2, and home
    // gives 0, the menu.
    for (const Case& c : {Case{1, 3, "ShowCommonInterstitial NextBtn", true}, Case{0, 2, "ShowInterstitial2", true},
                          Case{-1, 0, "ShowInterstitialExit", false}}) {
        SCOPED_TRACE(c.increment);
        ads.Ad_at_nextbtn = true;
        Play(2);
        const auto press = [&] { c.increment < 0 ? level->Home() : level->Next(c.increment); };
        press();
        press();  // a double click
        // Only the first press counts. If the later ones did too, the first case would end above
        // 3, the repeat would end at 3, and home would not stay at 0.
        level->Next(1);  // and another leaving button
        EXPECT_EQ(levelNumber->value, c.levelAfter);
        EXPECT_EQ(world().FindAllByName("Loader", true).size(), 2u) << "one loader is copied in at once";
        // The ad is requested after the press, during the short run below, so the calls made up to
        // now are left out of the comparison.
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

TEST_F(LevelControllerTest, ALevelNumberWithoutARootGoesToTheMenu) {
    for (int n : {0, 4}) {
        SCOPED_TRACE(n);
        gf::log::Capture log;
        Open(n);
        EXPECT_TRUE(log.Contains("going to the menu", gf::LogLevel::Error));
        EXPECT_EQ(levelNumber->value, 0) << "the loader takes 0 to the menu";
        EXPECT_EQ(world().FindAllByName("Loader", true).size(), 2u);
        EXPECT_FALSE(Shown("Ui/Objective"));
        for (int root = 1; root <= 3; ++root) EXPECT_FALSE(Shown(fmt::format("Roots/Level{}", root)));
        // Play is forced to show the contrast with level 3: there a miss with no bottles standing
        // wins, while here the shot leaves the state alone.
        state->gameState(GAMESTATE::PLAYING);
        ShootAndFrame(0);
        EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING) << "no bottles here, and no win either";
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace glassfire::test
