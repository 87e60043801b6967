// The front end without a mouse: from a fresh start through the consent screen, the
// sign-in offer and the daily reward to the main menu, its buttons visited by the arrows
// in the order of the screen, a screen opened with return and closed with escape.
#include <string>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

constexpr int kMenu = 1;

TEST(KeyboardEndToEnd, TheMenuGoesByArrowsReturnAndEscape) {
    gf::test::TempDir data;
    Session s(data.path(), {"--ads", "off"});
    ASSERT_TRUE(s.WaitForScene(kMenu));
    s.Advance(3.0);

    // Popups first, each taking the focus as it opens over the menu.
    const struct {
        const char* key;
        const char* focused;  // after the key
    } popups[] = {
        {"return", "Canvas/PermissionScreen/Card/Agree"},  // shown, not pressed
        {"return", "GamesServices/SignInPanel/Card/Confirm"},
        {"left", "GamesServices/SignInPanel/Card/Cancel"},
        {"return", "Canvas/DailyRewardWindow/Card/Claim"},
    };
    for (const auto& p : popups) {
        s.Key(p.key);
        s.Advance(0.5);
        ASSERT_EQ(s.Focused(), p.focused) << "after " << p.key;
    }
    EXPECT_EQ(s.Prefs().value("FirstVisit", 0), 1) << "return pressed Agree";
    s.Key("return");  // claims the reward
    s.Advance(0.5);
    s.Key("return");  // closes the window
    s.Advance(0.5);
    ASSERT_EQ(s.Get("Canvas/DailyRewardWindow", "active"), false);

    const std::string main = "Canvas/MainScreen/";
    ASSERT_EQ(s.Focused(), main + "Controls") << "the menu's button nearest the closed window's";
    const struct {
        const char* key;
        const char* focused;
    } steps[] = {
        {"up", "Guns"},        {"down", "Controls"},   {"right", "Practice"}, {"right", "FreeCoins"}, {"right", "Promo"},
        {"right", "Promo"},    {"left", "Play"},       {"right", "Promo"},    {"up", "Daily"},        {"left", "Cup"},
        {"left", "Cup"},       {"down", "Controls"},   {"right", "Practice"}, {"right", "FreeCoins"}, {"up", "Settings"},
    };
    for (const auto& step : steps) {
        s.Key(step.key);
        EXPECT_EQ(s.Focused(), main + step.focused) << "after " << step.key;
    }

    s.Key("return");
    s.Advance(0.5);
    EXPECT_EQ(s.Get("Canvas/SettingsScreen", "active"), true);
    EXPECT_EQ(s.Focused().rfind("Canvas/SettingsScreen/", 0), 0u) << s.Focused();
    s.Key("escape");
    s.Advance(0.5);
    EXPECT_EQ(s.Get("Canvas/SettingsScreen", "active"), false);
    EXPECT_EQ(s.Focused(), main + "Settings") << "back where it was";
    EXPECT_TRUE(s.Errors().empty());
}

// The level map is wider than the screen: a level button focused near an edge brings the
// map round, so the arrows reach levels that were off screen when the map opened.
TEST(KeyboardEndToEnd, TheArrowsReachLevelsOffTheMapsScreen) {
    gf::test::TempDir data;
    Session s(data.path(), {"--ads", "off"});
    s.Ok({{"op", "setpref"}, {"key", "levelreached"}, {"value", 30}});
    ASSERT_TRUE(s.WaitForScene(kMenu));
    s.Advance(3.0);
    for (const char* path : {"Canvas/PermissionScreen/Card/Agree", "GamesServices/SignInPanel/Card/Cancel",
                             "Canvas/DailyRewardWindow/Card/Claim", "Canvas/DailyRewardWindow/Card/Close",
                             "Canvas/MainScreen/Store", "Canvas/StoreScreen/Card/UnlockAll",
                             "Canvas/PurchaseDialog/Panel/Card/Confirm", "Canvas/StoreScreen/Back", "Canvas/MainScreen/Play"}) {
        s.Click(path);
        s.Advance(0.4);
    }
    s.Advance(1.5);
    ASSERT_EQ(s.Get("LevelsScreen", "active"), true);
    const std::string far = "LevelsScreen/MapCanvas/Levels/L47";
    const gf::Json offScreen = s.Send({{"op", "pointer"}, {"path", far}, {"action", "down"}});
    ASSERT_NE(offScreen.value("error", "").find("off screen"), std::string::npos) << offScreen.dump();

    s.Key("return");
    EXPECT_EQ(s.Focused(), "LevelsScreen/MapCanvas/Levels/L30") << "the map opens at the level reached";
    for (int i = 0; i < 30 && s.Focused() != far; ++i) s.Key("right");
    EXPECT_EQ(s.Focused(), far);
    s.Key("return");
    EXPECT_EQ(s.Asset("LevelNumber", "value"), 47) << "return opens the focused level";
}

}  // namespace
}  // namespace glassfire::test
