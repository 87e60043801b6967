// The test ad network end to end on a real run from a fresh data folder: the launch
// interstitial ends the splash early and closes after its lock; a free-coins video watched
// to its end pays 500 coins that a restart still finds, one closed early pays nothing; a
// lost level is revived by a video; a win's coins are doubled by one.
#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// Frames of real time: "advance" cannot run while an ad holds the game's clock at 0.
void Watch(Session& s, double seconds) { s.Ok({{"op", "step"}, {"frames", int(seconds / kFrame + 0.5)}, {"dt", kFrame}}); }

bool Shown(Session& s, const std::string& path) { return s.Get(path, "activeInHierarchy") == true; }

// A click that may open an ad: the frames after it run on real time.
void Press(Session& s, const std::string& path) {
    s.Ok({{"op", "pointer"}, {"path", path}, {"action", "click"}});
    Watch(s, 0.1);
}

// Closes the interstitial on screen, as a player does once the close button shows.
void CloseInterstitial(Session& s) {
    ASSERT_TRUE(Shown(s, "TestAds/Interstitial"));
    EXPECT_EQ(s.Ok({{"op", "time"}})["timeScale"], 0.0) << "the game stands while it shows";
    EXPECT_FALSE(Shown(s, "TestAds/Interstitial/Close"));
    Watch(s, 2.1);
    Press(s, "TestAds/Interstitial/Close");
    EXPECT_FALSE(Shown(s, "TestAds/Interstitial"));
}

int SavedCoins(Session& s) { return gf::Json::parse(s.Prefs().value("data", std::string("{}"))).value("coins", -1); }

// Starts a run, waits for the launch interstitial over the menu and closes it.
void StartPastTheLaunchAd(Session& s) {
    ASSERT_TRUE(s.WaitForScene(kMenu));
    Watch(s, 0.2);
    EXPECT_LT(s.Ok({{"op", "time"}})["unscaledClock"].get<double>(), 4.0) << "the ready interstitial ended the splash early";
    CloseInterstitial(s);
}

// Breaks every bottle of the level on real time.
void BreakEveryBottle(Session& s) {
    s.BreakEveryBottle([&s] { Watch(s, 0.2); });
}

int State(Session& s) { return s.Asset("CurrentState", "_GameState").get<int>(); }

TEST(AdsEndToEnd, VideosPayOnlyWhenWatchedAndTheirCoinsAreKept) {
    gf::test::TempDir data;
    const std::vector<std::string> args = {"--ads", "test"};
    {
        Session s(data.path(), args);
        s.Ok({{"op", "setpref"}, {"key", "FirstVisit"}, {"value", 1}});  // no consent screen
        StartPastTheLaunchAd(s);
        Watch(s, 1.0);
        const int before = SavedCoins(s);

        Press(s, "Canvas/MainScreen/FreeCoins");
        EXPECT_TRUE(Shown(s, "TestAds/Video"));
        Watch(s, 5.2);
        EXPECT_FALSE(Shown(s, "TestAds/Video"));
        EXPECT_EQ(SavedCoins(s), before + 500) << "paid and saved at once";

        Watch(s, 1.1);  // the next video loads
        Press(s, "Canvas/MainScreen/FreeCoins");
        Watch(s, 2.0);
        Press(s, "TestAds/Video/Close");
        EXPECT_FALSE(Shown(s, "TestAds/Video"));
        EXPECT_EQ(SavedCoins(s), before + 500) << "closed early: nothing";
    }
    Session s(data.path(), args);
    StartPastTheLaunchAd(s);
    const int coins = SavedCoins(s);
    EXPECT_GE(coins, 500) << "the video's coins survived the restart";

    // A lost level revived by a video.
    s.Click("Canvas/MainScreen/Play");
    ASSERT_TRUE(s.WaitForScene(kLevel));
    Watch(s, 1.0);
    EXPECT_TRUE(Shown(s, "TestAds/Banner")) << "the level shows the banner";
    const double bannerTop = s.Get("TestAds/Banner", "sizeDelta", "RectTransform")[1].get<double>();
    for (const char* control : {"Canvas/Hud/FireButton", "Canvas/Hud/Ammo"})
        EXPECT_GE(s.Get(control, "anchoredPosition", "RectTransform")[1].get<double>(), bannerTop)
            << control << " sits under the banner";
    s.Click("Canvas/ObjectivePanel/Card/PlayButton");
    s.Advance(34.0);
    ASSERT_EQ(State(s), kPreGameOver);
    ASSERT_TRUE(Shown(s, "Canvas/GameFailed/Card/ButtonGrp1/ReviveVideo"));
    Press(s, "Canvas/GameFailed/Card/ButtonGrp1/ReviveVideo");
    Watch(s, 5.2);
    EXPECT_EQ(State(s), kPlaying) << "revived";

    // A win whose coins a video doubles; the win interstitial comes first.
    BreakEveryBottle(s);
    for (int i = 0; i < 40 && State(s) != kGameWon; ++i) Watch(s, 0.25);
    ASSERT_EQ(State(s), kGameWon);
    for (int i = 0; i < 40 && !Shown(s, "TestAds/Interstitial"); ++i) Watch(s, 0.25);
    CloseInterstitial(s);
    Watch(s, 5.0);
    const std::string won = "Canvas/gameOverMenu/statsMenu/";
    ASSERT_TRUE(Shown(s, won + "StatsBottomGrp/DoubleReward"));
    const int levelCoins = std::stoi(s.Get(won + "CoinsRow/CoinsCollGOTxt", "text", "Text").get<std::string>());
    const int saved = SavedCoins(s);
    Press(s, won + "StatsBottomGrp/DoubleReward");
    Watch(s, 5.2);
    Watch(s, 1.5);  // the count-up
    EXPECT_EQ(s.Get(won + "CoinsRow/CoinsCollGOTxt", "text", "Text"), std::to_string(2 * levelCoins));
    EXPECT_EQ(SavedCoins(s), saved + levelCoins) << "the doubled coins are saved at once";
    const std::vector<std::string> errors = s.Errors();
    EXPECT_TRUE(errors.empty()) << "the first error: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
}  // namespace glassfire::test
