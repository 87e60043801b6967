// Signing in and out of the desktop account, achievements and uploads.
#include <fstream>
#include <map>

#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"

#include "engine/platform/Preferences.h"
#include "game/services/Achievements.h"
#include "game/services/GPG_CloudSaveSystem.h"
#include "tests/services/ServicesFixture.h"

namespace glassfire::test {
namespace {

using SignInTest = ServicesTest;

// Each row rebuilds the fixture with TearDown and SetUp, so nothing stored or signed in by one row
// reaches the next. The calls stay balanced because the framework makes the first SetUp and the
// last TearDown itself. Everything a row prepares comes before StartManager, since the rows
// without a tap are decided by the start alone.
TEST_F(SignInTest, SignInResults) {
    const struct {
        const char* name;
        int firstTimeLogin;   // stored before the start; -1: none
        bool remembered;      // the cloud folder knows an account
        bool platformSignedIn;
        bool tap;             // the player asks (LogIn)
        bool answer;
        bool signedIn;
        int questions;
        int storedAfter;      // "firsttimelogin" afterwards; -1: none
    } cases[] = {
        {"tap and confirm", -1, false, false, true, true, true, 1, 1},
        {"tap and cancel", -1, false, false, true, false, false, 1, -1},
        {"signed in before: back at the start", 1, true, false, false, true, true, 0, 1},
        {"asked to sign in at the start, no account", 1, false, false, false, true, false, 0, 1},
        {"already signed in on the platform", 1, true, true, false, true, true, 0, 1},
        {"not asked to at the start", 0, true, false, false, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // A missing key and a stored 0 are different cases: -1 writes nothing, as on a first
        // start, while 0 is the choice to stay signed out.
        if (c.firstTimeLogin >= 0) prefs().SetInt("firsttimelogin", c.firstTimeLogin);
        if (c.remembered) CloudFolder(cloudDir.path()).SetAccountName("ana");
        if (c.platformSignedIn) platform->SignIn(false, [](bool) {});
        // The answer is prepared even in rows that expect no question. In "asked to sign in at the
        // start, no account" it would be a yes, so ending signed out with 0 questions shows that
        // the start gave up without asking.
        AnswerSignIn(c.answer);
        PGGC_Manager& games = StartManager();
        if (c.tap) games.LogIn();
        EXPECT_EQ(games._isAuthenticated, c.signedIn);
        EXPECT_EQ(GamesService::Get().IsAuthenticated(), c.signedIn) << "the rest of the game sees the same";
        EXPECT_EQ(questions, c.questions);
        // Reading a missing key as -1 lets the cancel row demand that nothing was written. A
        // stored 0 would fail it.
        EXPECT_EQ(prefs().HasKey("firsttimelogin") ? prefs().GetInt("firsttimelogin") : -1, c.storedAfter);
        // The first frame tells the menu which label to show, a tap tells it again.
        EXPECT_EQ(Raised("SignoutEvent") > 0, c.signedIn);
        // Only signed-out rows check this channel. "tap and confirm" starts signed out, so its
        // first frame may offer the sign-in before the tap succeeds.
        if (!c.signedIn) {
            EXPECT_GT(Raised("SigninEvent"), 0);
        }
    }
}

// The same call signs in, out and in again, depending on the state it finds.
TEST_F(SignInTest, LogInTogglesAndSignOutStopsAutomaticSignIn) {
    PGGC_Manager& games = StartManager();
    games.LogIn();
    ASSERT_TRUE(games._isAuthenticated);
    // The start and the first tap may already have raised this event, so the sign-out is measured
    // as a difference from here.
    const int signInOffers = Raised("SigninEvent");
    games.LogIn();
    EXPECT_FALSE(games._isAuthenticated);
    EXPECT_FALSE(platform->IsSignedIn());
    EXPECT_EQ(Raised("SigninEvent"), signInOffers + 1);
    EXPECT_EQ(prefs().GetInt("firsttimelogin"), 0) << "the next start stays signed out";
    games.LogIn();
    EXPECT_TRUE(games._isAuthenticated);
    // The first and third LogIn ask the player; the second signs out without a question.
    EXPECT_EQ(questions, 2);
}

// Covers the unlocks that must leave no trace (signed out, repeated, unknown id) beside the one
// that counts.
TEST_F(SignInTest, AchievementsUnlockOnceWhileSignedInAndShowAToast) {
    std::vector<std::string> toasts;
    platform->toaster.Set([&](const std::string& text) { toasts.push_back(text); }, nullptr);
    PGGC_Manager& games = StartManager();
    games.callAchievement(achievements::achievement_young_fighter);  // signed out: dropped
    games.LogIn();
    EXPECT_TRUE(platform->folder().Achievements().empty()) << "an unlock asked for while signed out is not remembered";
    games.callAchievement(achievements::achievement_the_collector);
    games.callAchievement(achievements::achievement_the_collector);
    games.callAchievement("achievement_nobody_has");
    EXPECT_EQ(platform->folder().Achievements(), std::set<std::string>{"achievement_the_collector"});
    // The folder's set would hide a second unlock of the same id, but this list would show a
    // second toast.
    EXPECT_EQ(toasts, std::vector<std::string>{"Achievement unlocked: The Collector"});

    std::vector<AchievementLine> shown;
    platform->listShower.Set([&](const std::vector<AchievementLine>& lines) { shown = lines; }, nullptr);
    games.OnShowAchievements();
    // Fatal on purpose: with an empty list the loop below would check nothing and pass.
    ASSERT_EQ(shown.size(), std::size(achievements::kTable));
    // Comparing the two booleans checks both directions: The Collector must be unlocked and every
    // other line locked.
    for (const AchievementLine& line : shown) EXPECT_EQ(line.unlocked, line.title == std::string("The Collector")) << line.title;
}

TEST_F(SignInTest, UploadsOnlyWhenSignedInAndRecordsARefusedOne) {
    PGGC_Manager& games = StartManager();
    games.SaveToCloud(RecordText(5));
    EXPECT_FALSE(prefs().HasKey("LastdataPush")) << "signed out in the game: nothing at all";
    games.LogIn();
    // Only the platform signs out here. The game's own flag still says signed in, so the upload is
    // attempted and the refusal is recorded as 1, unlike the first call, which wrote no key.
    platform->SignOut();  // the platform user left behind the game's back
    games.SaveToCloud(RecordText(5));
    EXPECT_EQ(prefs().GetInt("LastdataPush"), 1);
    platform->SignIn(false, [](bool) {});
    // A different record from the refused one, so the read at the end can only match if this write
    // landed.
    games.SaveToCloud(RecordText(6));
    EXPECT_EQ(prefs().GetInt("LastdataPush"), 0) << "cleared by a write that happened";
    EXPECT_EQ(platform->folder().Read(GPG_CloudSaveSystem::m_saveName)->bytes, RecordText(6));
}

// The menu scene as frontgen writes it: signed out offers "Signin", signed in "Signout",
// and owning gun 3 is the collector's achievement.
TEST(MenuSceneWiring, SignInLabelsAndGunThreesAchievement) {
    // Reads the scene as plain data, without a world or the services fixture, so it checks the
    // wiring and not the behaviour of the components.
    const std::optional<gf::Json> scene = gf::assets::ReadJson("scenes/menu.json");
    ASSERT_TRUE(scene);
    const gf::Json* controller = nullptr;
    for (const gf::Json& object : (*scene)["objects"])
        if (object.value("name", "") == "MenuController") controller = &object;
    ASSERT_NE(controller, nullptr);
    // Looking up a channel nobody listens to yields an empty string, so a missing listener fails
    // the comparison below instead of stopping the test.
    std::map<std::string, std::string> answers;  // channel -> the menu operation it runs
    for (const gf::Json& child : (*controller)["children"])
        for (const gf::Json& c : child["components"])
            if (c.value("type", "") == "GameEventListener") answers[c.value("Event", "")] = c["Response"][0].value("op", "");
    EXPECT_EQ(answers["SigninEvent"], "signInText");
    EXPECT_EQ(answers["SignoutEvent"], "signOutText");
    for (const gf::Json& c : (*controller)["components"]) {
        if (c.value("type", "") != "UiManager") continue;
        EXPECT_EQ(c.value("gunAchievement", ""), achievements::achievement_the_collector);
    }
}

}  // namespace
}  // namespace glassfire::test
