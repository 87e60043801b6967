// Two data folders on one cloud folder, as two devices of one player: the first signs in,
// wins level 12 (achievement toast and file) and uploads; the second signs in and finds
// that progress, claims day 1 of the daily reward, and after a restart still has the coins
// and the countdown to the next day.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

gf::Json Record(Session& s) { return gf::Json::parse(s.Prefs().value("data", std::string("{}"))); }

// Agrees to the consent screen, which asks for the sign-in, and confirms the account.
void AgreeAndSignIn(Session& s) {
    s.Advance(3.0);
    s.Click("Canvas/PermissionScreen/Card/Agree");
    EXPECT_EQ(s.Get("GamesServices/SignInPanel", "active"), true);
    EXPECT_EQ(s.Get("GamesServices/SignInPanel/Card/Message", "text", "Text").get<std::string>().rfind("Sign in as ", 0), 0u);
    s.Click("GamesServices/SignInPanel/Card/Confirm");
    s.Advance(0.5);
    EXPECT_EQ(s.Get("Canvas/MainScreen/SignIn/Text", "text", "Text"), "Signout");
}

void WinLevel(Session& s, int level) {
    s.Ok({{"op", "set"}, {"asset", "LevelNumber"}, {"field", "value"}, {"value", level}});
    s.Ok({{"op", "load"}, {"scene", kLevel}});
    s.Advance(1.0);
    s.Click("Canvas/ObjectivePanel/Card/PlayButton");
    // Each bottle with its hit and its shot; some levels bring theirs in one after another.
    for (int round = 0; round < 20 && s.Asset("CurrentState", "_GameState") != kGameWon; ++round) {
        s.BreakEveryBottle();
        s.Advance(0.5);
    }
    ASSERT_EQ(s.Asset("CurrentState", "_GameState"), kGameWon);
}

void ExpectNoErrors(Session& s) {
    const std::vector<std::string> errors = s.Errors();
    EXPECT_TRUE(errors.empty()) << "the first error: " << (errors.empty() ? "" : errors.front());
}

TEST(CloudEndToEnd, TwoDataFoldersShareProgressAndTheDailyRewardSurvivesARestart) {
    gf::test::TempDir root;
    const std::string cloud = root.File("cloud");
    const std::vector<std::string> args = {"--cloud-dir", cloud, "--ads", "off"};  // no ad over the screens
    int coinsOfA = 0;
    {
        Session a(root.File("a"), args);
        ASSERT_TRUE(a.WaitForScene(kMenu));
        AgreeAndSignIn(a);
        WinLevel(a, 12);
        // The win sequence reports the section's achievement when its end buttons show.
        for (int i = 0; i < 40 && a.Get("GamesServices/Toast", "active") != true; ++i) a.Advance(0.25);
        EXPECT_EQ(a.Get("GamesServices/Toast", "active"), true);
        EXPECT_EQ(a.Get("GamesServices/Toast/Label", "text", "Text"), "Achievement unlocked: Young Fighter");
        EXPECT_NE(FileText(cloud + "/achievements.json").find("achievement_young_fighter"), std::string::npos);
        a.Click("Canvas/gameOverMenu/statsMenu/StatsBottomGrp/HomeButton");
        ASSERT_TRUE(a.WaitForScene(kMenu));
        a.Advance(2.5);
        // The upload that follows a gun or store save, two seconds after it.
        a.Ok({{"op", "call"}, {"path", "MenuController"}, {"component", "UiManager"}, {"method", "savedatacloud"}});
        EXPECT_EQ(FileText(cloud + "/Vessamar_Game_data"), a.Prefs().value("data", std::string()));
        coinsOfA = Record(a).value("coins", -1);
        EXPECT_GT(coinsOfA, 0);
        ExpectNoErrors(a);
    }
    {
        Session b(root.File("b"), args);
        ASSERT_TRUE(b.WaitForScene(kMenu));
        AgreeAndSignIn(b);
        gf::Json record = Record(b);
        EXPECT_GT(record["LevelsData"][11].value("StarCount", 0), 0) << "level 12 won on the other data folder";
        EXPECT_EQ(record["LevelsData"][12].value("isLevelLocked", true), false);
        EXPECT_EQ(record.value("coins", -1), coinsOfA);

        EXPECT_EQ(b.Get("Canvas/DailyRewardWindow", "active"), true) << "day 1 is due on a new data folder";
        b.Click("Canvas/DailyRewardWindow/Card/Claim");
        EXPECT_EQ(b.Get("Canvas/CoinsHolder/Count", "text", "Text").get<std::string>(), std::to_string(coinsOfA + 100));
        EXPECT_EQ(Record(b).value("coins", -1), coinsOfA + 100) << "the claim is saved at once";
        b.Click("Canvas/DailyRewardWindow/Card/Close");
        ExpectNoErrors(b);
    }
    {
        Session b(root.File("b"), args);
        ASSERT_TRUE(b.WaitForScene(kMenu));
        b.Advance(3.0);
        EXPECT_EQ(Record(b).value("coins", -1), coinsOfA + 100);
        EXPECT_EQ(b.Get("Canvas/MainScreen/SignIn/Text", "text", "Text"), "Signout") << "signed in again without asking";
        EXPECT_EQ(b.Get("Canvas/DailyRewardWindow", "active"), false) << "nothing due: the window waits for its button";
        b.Click("Canvas/MainScreen/Daily");
        const std::string due = b.Get("Canvas/DailyRewardWindow/Card/TimeDue", "text", "Text");
        EXPECT_EQ(due.rfind("Come back in 23:", 0), 0u) << due;
        ExpectNoErrors(b);
    }
}

}  // namespace
}  // namespace glassfire::test
