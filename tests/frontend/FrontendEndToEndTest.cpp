// The whole front end on real runs from a fresh data folder, each followed by a second
// start that finds everything saved: splash, consent, menu, map, level 1 won and home to
// the map with level 2 open and the coins shown; and every setting changed, the music
// turned off and everything unlocked in the store.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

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
    EXPECT_NEAR(s.Get("MainCamera", "position")[0].get<double>(), s.Get(std::string(kLevelButtons) + "L2", "position")[0].get<double>(),
                1e-3)
        << "the map opens at the current level";

    const gf::Json press = s.Send({{"op", "pointer"}, {"path", std::string(kLevelButtons) + "L3"}, {"action", "click"}});
    EXPECT_NE(press.value("error", "").find("not interactable"), std::string::npos) << "a locked level takes no press";
    EXPECT_EQ(s.Get(std::string(kLevelButtons) + "L3/Lock", "active"), true);
}

// From a fresh folder to the main menu, agreeing to the consent screen.
void StartToTheMenu(Session& s) {
    ASSERT_TRUE(s.WaitForScene(kMenu));
    s.Advance(3.0);
    s.Click("Canvas/PermissionScreen/Card/Agree");
    ASSERT_EQ(s.Get("Canvas/MainScreen", "active"), true);
}

TEST(FrontendEndToEnd, AFreshStartWinsLevelOneAndASecondStartFindsItSaved) {
    gf::test::TempDir data;
    std::string coins;
    {
        Session s(data.path(), {"--ads", "off"});  // no ad fills: the splash waits its full time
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
        s.BreakEveryBottle();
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
        Session s(data.path(), {"--ads", "off"});  // no ad fills: the splash waits its full time
        ASSERT_TRUE(s.WaitForScene(kMenu));
        s.Advance(1.0);
        EXPECT_EQ(s.Get("Canvas/MainScreen", "active"), true);
        EXPECT_EQ(s.Prefs().value("levelreached", 0), 1);
        ExpectMapAfterTheWin(s, coins);

        // The loading screen takes presses from its first frame, before its cover slides in:
        // a press on the map's Back right after a level button lands on it.
        s.Ok({{"op", "pointer"}, {"path", std::string(kLevelButtons) + "L2"}, {"action", "click"}});
        s.Ok({{"op", "step"}});
        const gf::Json probe = s.Ok({{"op", "pointer"}, {"path", "Canvas/LevelselectionScreen/Back"}, {"action", "up"}});
        EXPECT_NE(probe.value("topmost", "").find("InputShield"), std::string::npos) << probe.dump();
        for (const char* phase : {"began", "ended"}) {
            s.Ok({{"op", "touch"}, {"id", 0}, {"phase", phase}, {"x", probe["position"][0]}, {"y", probe["position"][1]}});
            s.Ok({{"op", "step"}});
        }
        EXPECT_EQ(s.Get("Canvas/LevelselectionScreen", "active"), true) << "Back was not pressed";
        EXPECT_EQ(s.Asset("LevelNumber", "value"), 2);
        EXPECT_TRUE(s.WaitForScene(kLevel));
    }
}

constexpr const char* kSettings = "Canvas/SettingsScreen/Card/";
constexpr const char* kControls = "Canvas/ControlsScreen/Card/";

TEST(FrontendEndToEnd, EverySettingAndAnUnlockAllAreFoundAtTheNextStart) {
    gf::test::TempDir data;
    {
        Session s(data.path(), {"--ads", "off"});
        StartToTheMenu(s);
        s.Click("Canvas/MainScreen/Settings");
        s.Advance(0.3);
        EXPECT_EQ(s.Get("Sfx", "clip", "AudioSource"), "panel") << "a panel opens with its sound";
        for (const auto& [slider, value] : {std::pair{"Music", -20.0}, {"Effects", -30.0}, {"Sensitivity", 3.5}})
            s.Ok({{"op", "call"}, {"path", std::string(kSettings) + slider}, {"component", "Slider"}, {"method", "SetValue"}, {"arg", value}});
        s.Click(std::string(kSettings) + "MusicToggle");
        EXPECT_EQ(s.Asset("MasterMixer", "MusicVol"), -80.0) << "music off";
        EXPECT_EQ(s.Asset("MasterMixer", "SfxVol"), -30.0);
        s.Click("Canvas/SettingsScreen/Back");
        s.Click("Canvas/MainScreen/Controls");
        s.Click(std::string(kControls) + "LeftHand");
        EXPECT_EQ(s.Get(std::string(kControls) + "LeftHand/Chosen", "active"), true);
        s.Click("Canvas/ControlsScreen/Back");

        s.Click("Canvas/MainScreen/Store");
        s.Advance(1.0);
        s.Click("Canvas/StoreScreen/Card/UnlockAll");
        s.Click("Canvas/PurchaseDialog/Panel/Card/Confirm");
        EXPECT_EQ(s.Get(std::string(kLevelButtons) + "L24", "active"), true) << "the map opens at once";
    }
    {
        Session s(data.path(), {"--ads", "off"});
        ASSERT_TRUE(s.WaitForScene(kMenu));
        s.Advance(1.0);
        EXPECT_EQ(s.Get(std::string(kSettings) + "Music", "value", "Slider"), -20.0);
        EXPECT_EQ(s.Get(std::string(kSettings) + "Effects", "value", "Slider"), -30.0);
        EXPECT_EQ(s.Get(std::string(kSettings) + "Sensitivity", "value", "Slider"), 3.5);
        EXPECT_EQ(s.Get(std::string(kSettings) + "MusicToggle/On", "active"), false);
        EXPECT_EQ(s.Get(std::string(kSettings) + "EffectsToggle/On", "active"), true);
        EXPECT_EQ(s.Asset("MasterMixer", "MusicVol"), -80.0) << "the music stays off";
        EXPECT_EQ(s.Asset("MasterMixer", "SfxVol"), -30.0);
        EXPECT_EQ(s.Get(std::string(kControls) + "LeftHand/Chosen", "active"), true);
        EXPECT_EQ(s.Get(std::string(kControls) + "RightHand/Chosen", "active"), false);
        EXPECT_EQ(s.Get(std::string(kControls) + "Picture1", "active"), true);

        // The whole map: every section with levels open, every level shown and playable.
        const int levels = int(gf::Json::parse(s.Prefs().value("data", std::string("{}")))["LevelsData"].size());
        const int sections = (levels + 11) / 12;
        ASSERT_GT(levels, 12);
        EXPECT_EQ(s.Prefs().value("campanIndex", 0), sections);
        for (int level = 1; level <= levels; ++level) {
            const std::string button = std::string(kLevelButtons) + "L" + std::to_string(level);
            EXPECT_EQ(s.Get(button, "active"), true) << level;
            EXPECT_EQ(s.Get(button + "/Lock", "active"), false) << level;
        }
        const std::string paths = "LevelsScreen/Paths/Path";
        EXPECT_EQ(s.Get(paths + std::to_string(sections - 1) + "/Gate", "active"), false);
        EXPECT_EQ(s.Get(paths + std::to_string(sections) + "/Gate", "active"), true) << "the map closes after the last level";
        const std::vector<std::string> errors = s.Errors();
        EXPECT_TRUE(errors.empty()) << "the first: " << (errors.empty() ? "" : errors.front());
    }
}

// The menu opened straight from the command line (--scene 1), without the splash that keeps
// the save store: the gun screen still shows the equipped gun's name and its label.
TEST(FrontendEndToEnd, TheMenuStartedOnItsOwnShowsTheEquippedGun) {
    gf::test::TempDir data;
    Session s(data.path(), {"--ads", "off", "--scene", "1"});
    s.Advance(0.2);
    s.Ok({{"op", "call"}, {"path", "MenuController"}, {"component", "UiManager"}, {"method", "OnGunsOpen"}});
    s.Advance(0.2);
    EXPECT_EQ(s.Get("Canvas/GunSelScreen/GunName", "text", "Text"), "Scout");
    EXPECT_EQ(s.Get("Canvas/GunSelScreen/Action/Label", "text", "Text"), "Equipped");
    EXPECT_EQ(s.Get("Canvas/CoinsHolder/Count", "text", "Text"), "0");
    const std::vector<std::string> errors = s.Errors();
    EXPECT_TRUE(errors.empty()) << "the first error: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
}  // namespace glassfire::test
