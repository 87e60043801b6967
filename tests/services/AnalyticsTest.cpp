// The analytics sender over recording back ends: what reaches the back end before and
// after its start-up, what a failed start-up stops and what it lets through, and how a
// back end's failure is reported without reaching the caller.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/core/Log.h"
#include "game/services/analytics/FirebaseEvents.h"
#include "tests/services/BackendsFixture.h"

namespace glassfire::test {
namespace {

constexpr const char* kScene = R"({"objects": [{"name": "Analytics", "components": [{"type": "FirebaseEvents"}]}]})";

class AnalyticsTest : public BackendsTest {
protected:
    // Dereferences the live instance, so a test has to add kScene before calling it.
    FirebaseEvents& Events() { return *FirebaseEvents::instance; }
};

TEST_F(AnalyticsTest, SendsFromCreationAndStartsTheBackEndsASecondAfterTheFirstFrame) {
    AddScene(kScene);
    AddScene(kScene);  // a second copy removes its own object
    ASSERT_TRUE(FirebaseEvents::instance);
    // The service hands out the surviving component, so callers that go through it reach the same
    // object as Events().
    EXPECT_EQ(AnalyticsService::Live(), FirebaseEvents::instance.get());

    Events().LogFirebaseEvent("Funnel_playbtn", "Scene1", "playbtn");
    Events().LogFirebaseEvent2("gun_selected", "gunname", 3);
    // Numbers are recorded with a # in front, which tells 3 sent as a number from the text "3".
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"event Funnel_playbtn Scene1=playbtn", "event gun_selected gunname=#3"}))
        << "the guard reads success before the check";

    Run(0.9);
    EXPECT_EQ(sink->calls.size(), 2u) << "no check before a second has passed";
    // 0.9 + 0.2 gives 1.1 seconds, just past the delay of one second.
    Run(0.2);
    // Skips the two events sent earlier. The check comes first, and collection is switched on
    // after it succeeded.
    EXPECT_EQ(std::vector<std::string>(sink->calls.begin() + 2, sink->calls.end()),
              (std::vector<std::string>{"check", "collect on"}));
    EXPECT_EQ(crashes->calls, std::vector<std::string>{"collect on"});
    EXPECT_EQ(world().FindAllByName("Analytics", true).size(), 1u);
}

TEST_F(AnalyticsTest, AFailedCheckStopsTheGuardedWrappersButNotTheDirectEvents) {
    // Set before the scene runs, because the check reads the status about a second later.
    sink->status = 2;
    AddScene(kScene);
    // The capture has to be in place before Run, during which the error is logged.
    gf::log::Capture log;
    Run(1.1);
    EXPECT_TRUE(log.Contains("status 2", gf::LogLevel::Error));
    // The field keeps the status itself, not a plain yes or no.
    EXPECT_EQ(Events().isFirebaseInit, 2);
    EXPECT_EQ(crashes->calls, std::vector<std::string>{}) << "collection stays as it was";

    struct Case {
        const char* what;
        std::function<void(FirebaseEvents&)> send;
        const char* expected;  // nullptr: nothing reaches the back end
    };
    // The first four go through the guard and are dropped after the failed check; the last three
    // send directly and still arrive.
    const Case cases[] = {
        {"one text parameter", [](FirebaseEvents& e) { e.LogFirebaseEvent("level_failed", "level", "Level_2"); }, nullptr},
        {"one number", [](FirebaseEvents& e) { e.LogFirebaseEvent2("reward_video", "success", 1); }, nullptr},
        {"several", [](FirebaseEvents& e) { e.LogMulFirebaseEvent("x", {{"a", 1.0}, {"b", std::string("y")}}); }, nullptr},
        {"user property", [](FirebaseEvents& e) { e.SetUserProperty("star_count", "3"); }, nullptr},
        {"level start", [](FirebaseEvents& e) { e.LogLevelStart("Level_2"); }, "event level_start level=Level_2"},
        {"level end", [](FirebaseEvents& e) { e.LogLevelEnd("Level_2"); }, "event level_end level=Level_2"},
        {"interstitial", [](FirebaseEvents& e) { e.LogInterstitial("atWin"); }, "event Interstitial level=atWin"},
    };
    for (const Case& c : cases) {
        // Drops the start-up check and the previous row's call, so the list holds this row's call
        // or nothing.
        sink->calls.clear();
        c.send(Events());
        if (c.expected) EXPECT_EQ(sink->calls, std::vector<std::string>{c.expected}) << c.what;
        else EXPECT_TRUE(sink->calls.empty()) << c.what;
    }
}

TEST_F(AnalyticsTest, BackEndFailuresAreReportedWithTheInstallIdAndNeverReachTheCaller) {
    AddScene(kScene);
    // No time is run in this test, so the start-up check has not happened and the guarded wrappers
    // still send, which is how they come to fail.
    sink->failing = true;
    EXPECT_NO_THROW(Events().LogFirebaseEvent("Funnel_StoreBtn", "Scene1", "StoreBtn"));
    EXPECT_NO_THROW(Events().SetUserProperty("AdFrequency", "4"));
    EXPECT_NO_THROW(Events().LogMulFirebaseEvent("several", {{"a", 1.0}}));  // fails silently

    const std::string id = prefs().GetString("installId");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    // Three calls failed but two reports are expected, because the one with several parameters is
    // not reported. A report is the exception followed by the install id, the same id both times.
    EXPECT_EQ(crashes->calls, (std::vector<std::string>{"exception std::runtime_error: sink down", "user " + id,
                                                       "exception std::runtime_error: sink down", "user " + id}));

    crashes->calls.clear();
    gf::log::Capture log;
    // An empty key is turned down with a logged error before it reaches the crash back end, so the
    // list below begins with the scene key.
    EXPECT_NO_THROW(Events().SetCrashKey("", "level"));
    EXPECT_TRUE(log.Contains("refused", gf::LogLevel::Error));
    Events().SetCrashKey("scene", "menu");
    // Exceptions sent by hand take the same form as the automatic reports: type and message, then
    // the install id.
    Events().SendCustomException(std::out_of_range("no such placement"));
    EXPECT_EQ(crashes->calls, (std::vector<std::string>{"key scene=menu", "exception std::out_of_range: no such placement",
                                                       "user " + id}));
}

}  // namespace
}  // namespace glassfire::test
