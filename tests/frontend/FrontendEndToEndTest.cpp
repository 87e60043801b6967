// The whole front end on a real run from a fresh data folder: splash, consent, menu, map,
// level 1 won, home to the map with level 2 open and the coins shown; then a second start
// that finds everything saved.
#include <string>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

constexpr int kMenu = 1;
constexpr int kLevel = 2;
constexpr int kGameWon = 7;  // GAMESTATE.GAMEWIN

constexpr const char* kLevelButtons = "LevelsScreen/MapCanvas/Levels/";

// Where the map shows level 2 open and current, level 1 won, and the coin label.
void ExpectMapAfterTheWin(Session& s, const std::string& coins) {
    s.Click("Canvas/MainScreen/Play");
    s.Advance(0.5);
    EXPECT_EQ(s.Get("LevelsScreen", "active"), true) << "a won level makes Play open the map";
    EXPECT_EQ(s.Get(std::string(kLevelButtons) + "L2", "active"), true);
    EXPECT_EQ(s.Get(std::string(kLevelButtons) + "L2", "color", "Image"), s.Get("MenuController", "inLevelColor", "UiManager"));
    EXPECT_EQ(s.Get(std::string(kLevelButtons) + "L1", "color", "Image"), s.Get("MenuController", "completedColor", "UiManager"));
    EXPECT_EQ(s.Get(std::string(kLevelButtons) + "L3", "color", "Image"), s.Get("MenuController", "lockedColor", "UiManager"));
    EXPECT_EQ(s.Get("Canvas/CoinsHolder/Count", "text", "Text"), coins);
}

TEST(FrontendEndToEnd, AFreshStartWinsLevelOneAndASecondStartFindsItSaved) {
    gf::test::TempDir data;
    std::string coins;
    {
        Session s(data.path());
        EXPECT_EQ(s.Scene(), 0);
        s.Advance(6.5);
        EXPECT_EQ(s.Scene(), 0) << "the splash waits Ads_launchtime for an interstitial";
        ASSERT_TRUE(s.WaitForScene(kMenu));

        // First visit: the consent screen instead of the main menu, then agreeing.
        s.Advance(1.0);
        EXPECT_EQ(s.Get("Canvas/MainScreen", "active"), false);
        s.Advance(2.0);
        EXPECT_EQ(s.Get("Canvas/PermissionScreen", "active"), true);
        EXPECT_EQ(s.Prefs().value("FirstVisit", 0), 0) << "written on agreement only";
        s.Click("Canvas/PermissionScreen/Card/Agree");
        EXPECT_EQ(s.Get("Canvas/MainScreen", "active"), true);
        EXPECT_EQ(s.Prefs().value("FirstVisit", 0), 1);

        // Play before any win: the map opens and level 1 starts through the loading screen.
        s.Click("Canvas/MainScreen/Play");
        EXPECT_EQ(s.Get("LevelsScreen", "active"), true);
        EXPECT_EQ(s.Asset("LevelNumber", "value"), 1);
        ASSERT_TRUE(s.WaitForScene(kLevel));
        s.Advance(1.0);

        // Win: every bottle broken, each with its hit and its shot.
        s.Click("Canvas/ObjectivePanel/Card/PlayButton");
        const gf::Json bottles = s.Ok({{"op", "find"}, {"tag", "bottle"}})["paths"];
        ASSERT_FALSE(bottles.empty());
        for (const gf::Json& bottle : bottles) {
            s.Ok({{"op", "set"}, {"path", bottle}, {"field", "active"}, {"value", false}});
            s.Ok({{"op", "call"}, {"asset", "OnBottleHit"}, {"method", "Raise"}});
            s.Ok({{"op", "call"}, {"asset", "OnShoot"}, {"method", "Raise"}});
            s.Advance(0.2);
        }
        s.Advance(6.0);
        ASSERT_EQ(s.Asset("CurrentState", "_GameState"), kGameWon);

        s.Click("Canvas/gameOverMenu/statsMenu/StatsBottomGrp/HomeButton");
        ASSERT_TRUE(s.WaitForScene(kMenu));
        s.Advance(2.5);
        EXPECT_EQ(s.Get("Canvas/MainScreen", "active"), true) << "no consent screen a second time";
        const gf::Json record = gf::Json::parse(s.Prefs().value("data", std::string("{}")));
        coins = std::to_string(record.value("coins", -1));
        EXPECT_GT(record.value("coins", 0), 0) << "the win paid coins";
        ExpectMapAfterTheWin(s, coins);
        const std::vector<std::string> errors = s.Errors();
        EXPECT_TRUE(errors.empty()) << "a clean run logs no errors; the first: " << (errors.empty() ? "" : errors.front());
    }
    {
        Session s(data.path());
        ASSERT_TRUE(s.WaitForScene(kMenu));
        s.Advance(1.0);
        EXPECT_EQ(s.Get("Canvas/MainScreen", "active"), true);
        EXPECT_EQ(s.Prefs().value("levelreached", 0), 1);
        ExpectMapAfterTheWin(s, coins);
    }
}

}  // namespace
}  // namespace glassfire::test
