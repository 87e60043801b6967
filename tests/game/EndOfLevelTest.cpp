// The end of a level: the win sequence with its stars, bonuses, saves and end buttons,
// the loss with its revive offer, revives by coins and by video, the double reward, the
// rate button, the achievements and the cloud copy.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"
#include "tests/game/LevelSceneFixture.h"

namespace glassfire::test {
namespace {

// Plays short levels in the real level scene and checks what their end leaves in the store, the
// preferences, the labels and the recorded service calls. A test sets level data and switches
// first, then calls Play, shoots until the state leaves PLAYING, and goes on with FinishWin for a
// win or LetOfferRunOut for a loss. Results read before those two helpers show what is settled in
// the frame of the last shot, results read after them show what the sequence or the offer adds.
// Tests that loop over played cases rebuild the fixture by hand between them.
class EndOfLevelTest : public LevelSceneTest {
protected:
    // Breaks every bottle of level 1 after `misses` misses, then lets the win sequence end.
    void WinLevelOne(int misses) {
        Play(1);
        // The argument is the number of bottles the shot breaks: 0 spends a cartridge on a miss, 1
        // breaks one bottle.
        for (int i = 0; i < misses; ++i) ShootAndFrame(0);
        while (state->gameState() == GAMESTATE::PLAYING) ShootAndFrame(1);
        // The loop above also ends when the level is lost, so the state has to be checked. A
        // failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(state->gameState(), GAMESTATE::GAMEWIN);
        FinishWin();
    }
};

TEST_F(EndOfLevelTest, StarsAndTheCoinBonusFollowTheMisses) {
    struct Case {
        int misses, stars, coinsShown, walletCredit;
        bool retryShown;
    };
    // 3 bottles pay 30 coins; 3 stars add 100, 2 stars 50, 1 star nothing.
    for (const Case& c : {Case{0, 3, 130, 130, false}, Case{4, 2, 80, 80, true}, Case{6, 1, 30, 30, true}}) {
        SCOPED_TRACE(fmt::format("{} misses", c.misses));
        WinLevelOne(c.misses);
        EXPECT_EQ(store->BigData.LevelsData[0].StarCount, c.stars);
        for (int star = 0; star < 3; ++star) {
            const auto* animation = world().FindByPath(fmt::format("Ui/Won/Stats/Star{}", star))->GetComponent<gf::Animation>();
            // Only earned stars have an animation playing: with 2 stars, Star0 and Star1 have a
            // current clip and Star2 has none.
            EXPECT_EQ(animation->current() != nullptr, star < c.stars) << "star " << star;
        }
        EXPECT_EQ(Label("Ui/Hud/Coins"), std::to_string(c.coinsShown));
        EXPECT_EQ(Label("Ui/Won/Stats/CoinsUp"), std::to_string(c.coinsShown));
        EXPECT_EQ(store->BigData.coins, c.walletCredit) << "a new saved record holds no coins";
        EXPECT_EQ(Shown("Ui/Won/Bottom/Retry"), c.retryShown);
        EXPECT_TRUE(Shown("Ui/Won") && Shown("Ui/Won/Stats") && Shown("Ui/Won/Bottom") && !Shown("Ui/Won/Banner"));
        // The next case needs an empty wallet and a fresh level record, or its 80 coins would come
        // on top of the 130 already credited. Ending on SetUp leaves a live fixture for the
        // TearDown that gtest runs after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(EndOfLevelTest, TheWinIsSavedInTheFrameTheLastBottleBreaks) {
    SetLevels({{120, 8}, {30, 30}, {30, 30}});
    Play(1);
    // One miss still earns 3 stars, so the saved coins below are 30 for the bottles plus the bonus
    // of 100.
    ShootAndFrame(0);
    ShootAndFrame(1);
    ShootAndFrame(1);
    ShootAndFrame(1);
    ASSERT_EQ(state->gameState(), GAMESTATE::GAMEWIN);
    // Quitting now keeps the win: the preferences already hold it.
    const gf::Json saved = gf::Json::parse(prefs().GetString("data"));
    EXPECT_EQ(saved["LevelsData"][0]["StarCount"], 3);
    EXPECT_EQ(saved["LevelsData"][1]["isLevelLocked"], false);
    EXPECT_EQ(saved["coins"], 130);
    EXPECT_EQ(prefs().GetInt("levelreached"), 1);
    // Read from the saved text before the sequence runs. The label still shows 300 at this point,
    // so the later comparison proves that it climbs to a value fixed beforehand.
    const int bestScore = saved["LevelsData"][0]["BestScore"];
    EXPECT_EQ(Label("Ui/Won/Stats/Score"), "300") << "the sequence starts from the bottles' score";

    FinishWin();
    EXPECT_EQ(store->BigData.coins, 130) << "credited once";
    EXPECT_EQ(Label("Ui/Won/Stats/Score"), std::to_string(bestScore)) << "the sequence shows what was saved";
    EXPECT_EQ(Label("Ui/Won/Stats/CoinsUp"), "130");
}

TEST_F(EndOfLevelTest, TimeTakenCountsFromTheTimeTheTimerHad) {
    SetLevels({{0, 30}, {30, 30}, {30, 30}});  // no time of its own: the timer gives 300 s
    Play(1);
    // With 300 s on the timer, 20 s of play leave 280, and 300 - 280 gives "0 : 20". Subtracting
    // from the level's own 0 would give a negative time.
    Run(20.0);
    while (state->gameState() == GAMESTATE::PLAYING) ShootAndFrame(1);
    FinishWin();
    EXPECT_EQ(Label("Ui/Won/Stats/TimeTaken"), "0 : 20");
}

TEST_F(EndOfLevelTest, UnspentCartridgesAndSecondsScoreOnlyWithoutARevive) {
    // A 120 s level with 8 cartridges: 3 hits leave 5, and 75 s of play leave 45 s.
    SetLevels({{120, 8}, {30, 30}, {30, 30}});
    Play(1);
    ShootAndFrame(1);
    ShootAndFrame(1);
    Run(75.0);
    // The expected score below uses 45 as a literal, so the test stops here if the timer stands
    // anywhere else.
    ASSERT_EQ(clock->lvlTime, 45);
    ShootAndFrame(1);
    FinishWin();
    EXPECT_EQ(Label("Ui/Won/Stats/TimeTaken"), "1 : 15");
    // 300 for three bottles, 500 for five cartridges and 4500 for 45 seconds make 5300.
    const int expected = 300 + 100 * 5 + 100 * 45;
    EXPECT_EQ(store->BigData.LevelsData[0].BestScore, expected);
    EXPECT_EQ(Label("Ui/Won/Stats/Score"), std::to_string(expected)) << "the count-up ends on the exact score";
    EXPECT_FALSE(store->BigData.LevelsData[1].isLevelLocked) << "the level-result save unlocks the next level";
    EXPECT_EQ(prefs().GetInt("lastcompletedlevel"), 1);
}

TEST_F(EndOfLevelTest, AfterARevivePlayedTimeCountsOnceMoreAndNoBonusIsPaid) {
    SetLevels({{120, 2}, {30, 30}, {30, 30}});
    Play(1);
    ShootAndFrame(1);
    Run(10.0);
    ShootAndFrame(0);  // the last cartridge, two bottles left
    ASSERT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER);
    // Called directly, which skips payment: this test is about what a revive does to time and
    // score, not what it costs.
    level->Revive();
    // The revive refills to the level's own 2 cartridges, just enough for the two bottles still
    // standing.
    EXPECT_EQ(player->ammoCount, 2);
    Run(20.0);
    ShootAndFrame(1);
    ShootAndFrame(1);
    FinishWin();
    // 120 s granted once more; the timer restarted from 120 and shows about 100 s left.
    const int taken = 120 + 120 - clock->lvlTime;
    // Tells a restarted timer from one that merely ran on: without the restart, 10 s and 20 s of
    // play would leave 120 - 30 = 90 at most.
    EXPECT_GT(clock->lvlTime, 90);
    // With 100 s left, for example, the time taken is 240 - 100 = 140 s, shown as "2 : 20".
    EXPECT_EQ(Label("Ui/Won/Stats/TimeTaken"), fmt::format("{} : {}", taken / 60, taken % 60));
    EXPECT_EQ(store->BigData.LevelsData[0].BestScore, 300) << "no cartridge or time bonus after a revive";
}

TEST_F(EndOfLevelTest, TheLossOfferRunsSevenSecondsThenCreditsSavesAndCopiesToTheCloud) {
    SetLevels({{30, 2}, {30, 30}, {30, 30}});
    Play(1);
    ShootAndFrame(1);
    // The capture has to be open before the losing shot, because the fail sound is asked for in
    // that shot's frame.
    gf::log::Capture log;
    ShootAndFrame(0);
    EXPECT_TRUE(log.Contains("SfxManager.GameFail")) << "the fail sound was asked for";
    // Taken after the loss but before the offer ends, so the difference of 10 further down, one
    // bottle's coins, belongs to the loss becoming final.
    const int walletBefore = store->BigData.coins;
    Run(0.6);
    EXPECT_TRUE(Shown("Ui/Failed") && Shown("Ui/Failed/Offer") && !Shown("Ui/Failed/Final"));
    auto* ring = world().FindByPath("Ui/Failed/Ring")->GetComponent<gf::Image>();
    Run(3.5);
    // Half of 7 s is 3.5 s; the tolerance of 0.05 allows about a third of a second of drift.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.05f) << "the ring fills over 7 s";
    EXPECT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER);
    LetOfferRunOut();
    EXPECT_EQ(state->gameState(), GAMESTATE::GAMEOVER);
    EXPECT_TRUE(Shown("Ui/Failed/Final") && !Shown("Ui/Failed/Offer"));
    EXPECT_EQ(store->BigData.coins - walletBefore, 10) << "the level's coins, once";
    EXPECT_EQ(analytics.calls.back(), "event level_failed level=Level_1");
    ASSERT_EQ(games.cloudTexts.size(), 1u);
    EXPECT_EQ(games.cloudTexts[0], prefs().GetString("data")) << "the saved text after the loss's save";
    // More time in GAMEOVER must not repeat the credit or the cloud copy.
    Run(10.0);
    EXPECT_EQ(store->BigData.coins - walletBefore, 10);
    EXPECT_EQ(games.cloudTexts.size(), 1u);
}

TEST_F(EndOfLevelTest, TimeRunningOutLosesWithoutTheFailSoundAndARevivePlaysOn) {
    // Thirty cartridges that nobody fires leave the 5 s timer as the only way to lose.
    SetLevels({{5, 30}, {30, 30}, {30, 30}});
    Play(1);
    gf::log::Capture log;
    Run(5.5);
    EXPECT_FALSE(log.Contains("SfxManager.GameFail")) << "the fail sound belongs to the after-shot check";
    ASSERT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER);
    EXPECT_EQ(Label("Ui/Failed/Left"), "Bottles Left: 3");
    level->Revive();
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_EQ(Label("Ui/Hud/Time"), "0 : 5") << "the timer starts again from the full time";
    // The wait outlasts the new 5 s as well, so a second loss with its own offer is open by the
    // end. Had the first offer kept running through the revive, the state would be GAMEOVER here.
    LetOfferRunOut();
    EXPECT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER) << "the time ran out again, no earlier loss was final";
}

TEST_F(EndOfLevelTest, ReviveByCoinsNeedsFiveHundred) {
    struct Case {
        int wallet;
        bool revived;
    };
    for (const Case& c : {Case{499, false}, Case{500, true}, Case{900, true}}) {
        SCOPED_TRACE(c.wallet);
        // A single cartridge makes the first miss a loss.
        SetLevels({{30, 1}, {30, 30}, {30, 30}});
        Play(1);
        store->BigData.coins = c.wallet;
        ShootAndFrame(0);
        ASSERT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER);
        Run(1.0);
        level->RevivebyCoins();
        // The tally counts how often the lack of coins was announced: once for 499, not at all
        // from 500 up.
        EXPECT_EQ(noCoinsTally->count, c.revived ? 0 : 1);
        // The price is taken exactly once and a refusal takes nothing: 500 leaves 0, 900 leaves
        // 400, 499 stays 499.
        EXPECT_EQ(store->BigData.coins, c.revived ? c.wallet - 500 : c.wallet);
        EXPECT_EQ(state->gameState(), c.revived ? GAMESTATE::PLAYING : GAMESTATE::PREGAMEOVER);
        if (c.revived) {
            EXPECT_EQ(player->ammoCount, 1);
            EXPECT_EQ(Label("Ui/Hud/Ammo"), "1");
            EXPECT_FALSE(Shown("Ui/Failed"));
            EXPECT_EQ(analytics.calls.back(), "event level_revived level=Level_1");
            // The revived level has its 30 s again, which outlasts this wait, so a GAMEOVER here
            // could only come from the old offer.
            LetOfferRunOut();
            EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING) << "the stopped offer made nothing final";
        } else {
            LetOfferRunOut();
            EXPECT_EQ(state->gameState(), GAMESTATE::GAMEOVER) << "the offer ran on";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(EndOfLevelTest, ReviveByVideoPaysThroughTheAdsManager) {
    SetLevels({{30, 1}, {30, 30}, {30, 30}});
    Play(1);
    ShootAndFrame(0);
    level->ShowrewardedvideoAd();
    EXPECT_EQ(ads.calls.back(), "ShowRewardedVideo revivegame");
    EXPECT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER) << "nothing is paid before the video ends";
    Run(2.0);
    ASSERT_TRUE(ads.FinishVideo());
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_EQ(player->ammoCount, 1);

    // Without a manager the video is not shown and pays nothing.
    ShootAndFrame(0);
    // The revive gave back one cartridge and the miss above spent it, so a second offer is open
    // when the manager goes away.
    AdsService::Withdraw(&ads);
    level->ShowrewardedvideoAd();
    LetOfferRunOut();
    EXPECT_EQ(state->gameState(), GAMESTATE::GAMEOVER);
}

TEST_F(EndOfLevelTest, EndButtonsFollowTheConnectionTheSwitchesAndTheLastLevel) {
    struct Case {
        int level;
        bool online, doubleSwitch;
        bool next, awards, doubleButton;
    };
    // Next needs a connection and a following level, Awards and Rate need only the connection, and
    // Double needs the connection and its switch. Level 3 is the last one, so it hides Next alone.
    for (const Case& c : {Case{1, true, true, true, true, true}, Case{1, false, true, true, false, false},
                          Case{2, true, false, true, true, false}, Case{3, true, true, false, true, true}}) {
        SCOPED_TRACE(fmt::format("level {}, {}", c.level, c.online ? "online" : "offline"));
        device.online = c.online;
        ads.DoubleReward_at_end = c.doubleSwitch;
        Play(c.level);
        while (state->gameState() == GAMESTATE::PLAYING) ShootAndFrame(1);
        FinishWin();
        ASSERT_EQ(state->gameState(), GAMESTATE::GAMEWIN);
        EXPECT_EQ(Shown("Ui/Won/Bottom/Next"), c.next);
        EXPECT_EQ(Shown("Ui/Won/Bottom/Awards"), c.awards);
        EXPECT_EQ(Shown("Ui/Won/Bottom/Rate"), c.awards);
        EXPECT_EQ(Shown("Ui/Won/Bottom/Double"), c.doubleButton);
        // The key is written in the same cases that show Next, so the offline win of level 1
        // leaves it out too.
        EXPECT_EQ(prefs().HasKey("levelreached"), c.next) << "the last level leaves it as it was";
        if (c.next) {
            EXPECT_EQ(prefs().GetInt("levelreached"), c.level);
        }
        EXPECT_EQ(analytics.calls.back(), "property star_count=" + std::to_string(store->GetCollectedStarCount(0, 2)));
        TearDown();
        SetUp();
    }
}

TEST_F(EndOfLevelTest, RatePromptOpensAtTheConfiguredLevel) {
    ads.rateusActive = true;
    // Matches the level won below; both settings have to stand before the win sequence reads them.
    ads.rateatlevel = 1;
    device.dayOfYear = 200;
    WinLevelOne(0);
    EXPECT_TRUE(Shown("Ui/RatePrompt"));
}

TEST_F(EndOfLevelTest, DoubleRewardCreditsTheLevelsCoinsOnceMore) {
    // Six misses keep the star bonus out, so the level's coins are 30 and doubling them gives a
    // plain 60.
    WinLevelOne(6);  // 1 star: the 30 coins of the bottles, credited once by the win
    const int wallet = store->BigData.coins;
    level->ShowDoublerewardedvideoAd();
    // The notice is already set when the video is asked for, while the coins arrive only after
    // FinishVideo.
    EXPECT_EQ(notice->value, "30 coins added as reward");
    EXPECT_EQ(ads.calls.back(), "ShowRewardedVideo DoubleReward");
    ASSERT_TRUE(ads.FinishVideo());
    Run(1.2);
    EXPECT_EQ(store->BigData.coins, wallet + 30);
    EXPECT_EQ(level->levelCoins(), 60);
    EXPECT_EQ(Label("Ui/Won/Stats/CoinsUp"), "60");
}

TEST_F(EndOfLevelTest, TheRateButtonOpensTheStorePageOnce) {
    Open(1);
    device.online = false;
    level->OnRateUs();
    // The offline press must leave no trace, or the later online press could be taken for a
    // repeat.
    EXPECT_TRUE(device.opened.empty());
    EXPECT_FALSE(prefs().HasKey("rateDone"));

    device.online = true;
    level->OnRateUs();
    level->OnRateUs();
    ASSERT_EQ(device.opened.size(), 1u);
    EXPECT_EQ(device.opened[0], device.StorePageAddress());
    EXPECT_NE(device.opened[0].find("id=com.vessamar.glassfire&hl=en"), std::string::npos);
    EXPECT_EQ(prefs().GetInt("rateDone"), 1);
    // Comparing the whole list shows that the offline press and the second online press reported
    // nothing: three presses leave one pair of events.
    EXPECT_EQ(analytics.calls,
              (std::vector<std::string>{"event rate_us_clicked level=Level_1",
                                        fmt::format("event Funnel_Ratebtn Scene{}=Ratebtn", world().activeSceneIndex())}));
}

TEST_F(EndOfLevelTest, LevelAchievementsByNumber) {
    Open(1);
    struct Case {
        int level;
        const char* achievement;
    };
    // 12 earns an achievement and its neighbour 13 does not, so the number has to match exactly
    // rather than reach a threshold.
    for (const Case& c : {Case{12, "achievement_young_fighter"}, Case{84, "achievement_quicker_than_hell"},
                          Case{108, nullptr}, Case{13, nullptr}}) {
        games.achievements.clear();
        // Sets the number directly, so levels far beyond the three of the test data can be checked
        // without being played.
        levelNumber->value = c.level;
        level->callAchievement();
        EXPECT_EQ(games.achievements, c.achievement ? std::vector<std::string>{c.achievement} : std::vector<std::string>{})
            << c.level;
    }
}

TEST_F(EndOfLevelTest, AWinOfLevelOneReportsNoLevelAchievement) {
    WinLevelOne(0);
    EXPECT_TRUE(games.achievements.empty());
    EXPECT_EQ(analytics.calls.back(), "property star_count=3");
    // Searched for anywhere in the list, since only the star count is pinned to the last place.
    EXPECT_NE(std::find(analytics.calls.begin(), analytics.calls.end(), "level_end Level_1"), analytics.calls.end());
}

}  // namespace
}  // namespace glassfire::test
