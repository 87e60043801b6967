// The remote configuration over a scripted source: the layers and their order (the
// manager's defaults, the local defaults after a second, the kept fetch at creation, a new
// fetch three seconds after it completed, early or late), and the apply rules for each
// document, with the bounds on what comes from outside.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/services/remote/FirebaseRemoteConfiguration.h"
#include "tests/services/AdsFixture.h"

namespace glassfire::test {
namespace {

using Manager = AdsManager_Mediation;

// A document text: int and bool entries as (key, value) pairs.
std::string Doc(std::vector<std::pair<std::string, std::string>> ints, std::vector<std::pair<std::string, std::string>> bools = {}) {
    // The four arrays are present even when empty, and numbers and switches are written as text,
    // which lets the cases below pass malformed values such as "five" or "TRUE".
    gf::Json doc = {{"StringProperties", gf::Json::array()}, {"IntProperties", gf::Json::array()},
                    {"FloatProperties", gf::Json::array()}, {"BoolProperties", gf::Json::array()}};
    for (auto& [k, v] : ints) doc["IntProperties"].push_back({{"_KeyString", k}, {"_intValue", v}});
    for (auto& [k, v] : bools) doc["BoolProperties"].push_back({{"_KeyString", k}, {"_boolValue", v}});
    return doc.dump();
}

RemoteFetch Fetched(RemoteValues values) {
    RemoteFetch f;
    f.status = RemoteFetch::Status::Success;
    f.values = std::move(values);
    return f;
}

class RemoteConfigTest : public AdsTest {
protected:
    // The manager is created first because a kept fetch is applied to its fields as soon as the
    // configuration object is created.
    Manager& Start() {
        Manager& m = StartManager();
        AddScene(R"({"objects": [{"name": "RemoteConfig", "components": [{"type": "FirebaseRemoteConfiguration"}]}]})");
        return m;
    }
    // Only begins the fetch; a test answers it through remote->Complete, and the three seconds
    // count from that answer.
    void Fetch() { FirebaseRemoteConfiguration::instance->FetchLibrary(); }
};

TEST_F(RemoteConfigTest, LocalDefaultsComeAfterASecondAndAFetchThreeSecondsAfterItCompleted) {
    Manager& m = Start();
    EXPECT_EQ(m.Ad_LevelWin_Counter, 2) << "the manager's own defaults first";
    // Just past the one-second mark at which the local defaults replace the manager's 2 with 1.
    Run(1.05);
    EXPECT_EQ(m.Ad_LevelWin_Counter, 1);
    EXPECT_EQ(m.Ad_StartLevel, 1);
    EXPECT_TRUE(m.rateusActive);
    EXPECT_EQ(m.Ads_launchtime, 7) << "the local defaults carry no launch time";

    Fetch();
    remote->Complete(Fetched({{"AdsWinControl", Doc({{"Ad_StartLevel", "3"}})},
                              {"ExtraAdPlacemnts", Doc({}, {{"Ad_at_store", "true"}})}}));
    // 2.9 and then 0.2 seconds bracket the three-second mark: nothing has changed at 2.9, and the
    // values are in force by 3.1.
    Run(2.9);
    EXPECT_EQ(m.Ad_StartLevel, 1) << "applied three seconds after the completion";
    Run(0.2);
    EXPECT_EQ(m.Ad_StartLevel, 3);
    EXPECT_EQ(m.Ad_StartLevel2, 1) << "the same key in another document is another setting";
    EXPECT_TRUE(m.Ad_at_store);
    EXPECT_FALSE(m.Ad_at_pause) << "unmentioned: the local value";
    EXPECT_TRUE(m.DoubleReward_at_end);
    EXPECT_EQ(remote->kept.size(), 2u) << "a good fetch is kept for the next start";
}

TEST_F(RemoteConfigTest, AnEarlyFetchIsNotOverwrittenByTheLocalDefaults) {
    Manager& m = Start();
    Fetch();
    // The answer arrives before the local defaults do. By 1.05 seconds its 4 must already stand
    // over the local 1, although three seconds have not passed.
    remote->Complete(Fetched({{"AdsWinControl", Doc({{"Ad_LevelWin_Counter", "4"}}, {{"Ads_At_LevelWin", "false"}})}}));
    Run(1.05);  // the local defaults arrive after the fetch
    EXPECT_EQ(m.Ad_LevelWin_Counter, 4);
    EXPECT_FALSE(m.Ads_At_LevelWin);
    EXPECT_EQ(m.Ad_StartLevel, 1) << "what the fetch leaves out is local";
    // This goes beyond three seconds after the completion, so the regular moment for applying the
    // fetch must leave the same values.
    Run(3.0);
    EXPECT_EQ(m.Ad_LevelWin_Counter, 4);
}

TEST_F(RemoteConfigTest, TheKeptFetchCountsFromCreationAndAFailedFetchChangesNothing) {
    // Has to be set before Start, since the kept values are read at creation. The 3 replaces the
    // manager's own 7 before any time has run.
    remote->kept = {{"AdsFailControl", Doc({{"Ad_launchtime", "3"}})}};
    Manager& m = Start();
    EXPECT_EQ(m.Ads_launchtime, 3) << "before the splash reads it";
    gf::log::Capture log;
    Fetch();
    // The status is left at its default, which counts as a failure.
    RemoteFetch failed;
    failed.reason = "no file";
    remote->Complete(failed);
    // Long enough for both the local defaults and the moment a good fetch would have been applied.
    Run(4.5);
    EXPECT_TRUE(log.Contains("Fetch encountered an error.", gf::LogLevel::Warning));
    EXPECT_EQ(m.Ads_launchtime, 3);
    EXPECT_EQ(m.Ad_LevelWin_Counter, 1) << "local defaults below the kept layer";
    // A failure neither adds to the kept documents nor clears them.
    EXPECT_EQ(remote->kept.size(), 1u);
}

TEST_F(RemoteConfigTest, EachDocumentSetsItsOwnFieldsWithinBounds) {
    struct Case {
        const char* what;
        RemoteValues values;
        std::function<void(const Manager&)> expect;
    };
    // Each case starts from the local defaults, so an expected value that its document did not
    // supply, such as 5 for rateatlevel, is the earlier one surviving.
    const Case cases[] = {
        {"launch time only from AdsFailControl",
         {{"AdsLaunchControl", Doc({{"Ad_launchtime", "2"}}, {{"Ads_At_launch", "false"}})}},
         [](const Manager& m) {
             EXPECT_EQ(m.Ads_launchtime, 7);
             EXPECT_FALSE(m.Ads_At_launch);
         }},
        {"a switch is on only for exactly true",
         {{"rateControl", Doc({}, {{"RateUs_Active", "TRUE"}, {"crosspromo", " true"}})}},
         [](const Manager& m) {
             // Text other than exactly "true" is not skipped as a bad number is: it switches the
             // setting off, here from a local default of on.
             EXPECT_FALSE(m.rateusActive);
             EXPECT_FALSE(m.Ads_freePop);
         }},
        {"a bad number is skipped, the rest applied",
         {{"rateControl", Doc({{"Days_Counter", "4"}, {"Intial_Level_Counter", "five"}, {"Next_Level_Counter", "9"}})}},
         [](const Manager& m) {
             EXPECT_EQ(m.days_counter, 4);
             EXPECT_EQ(m.rateatlevel, 5);
             EXPECT_EQ(m.rateCounter, 9);
         }},
        {"numbers must be whole and fit",
         {{"rateControl", Doc({{"Days_Counter", "3.5"}, {"Next_Level_Counter", "99999999999"}, {"Intial_Level_Counter", "+2"}})}},
         [](const Manager& m) {
             // 3.5 is not cut to 3, 99999999999 does not fit a 32-bit integer, and a leading plus
             // sign is refused, so the three fields keep their earlier values.
             EXPECT_EQ(m.days_counter, 1);
             EXPECT_EQ(m.rateCounter, 5);
             EXPECT_EQ(m.rateatlevel, 5);
         }},
        {"values are clamped",
         {{"AdsFailControl", Doc({{"Ad_launchtime", "99"}, {"Ad_StartLevel", "0"}, {"Ad_LevelFail_Counter", "-3"}})}},
         [](const Manager& m) {
             // A readable number out of range is moved to the nearest bound instead of being
             // skipped: 99 becomes 15, 0 becomes 1 and -3 becomes 0.
             EXPECT_EQ(m.Ads_launchtime, 15);
             EXPECT_EQ(m.Ad_StartLevel2, 1);
             EXPECT_EQ(m.Ad_LevelFail_Counter, 0);
         }},
        {"the last of a key wins",
         {{"AdsWinControl", Doc({{"Ad_LevelWin_Counter", "3"}, {"Ad_LevelWin_Counter", "6"}})}},
         [](const Manager& m) { EXPECT_EQ(m.Ad_LevelWin_Counter, 6); }},
        {"an unusable document keeps the earlier values",
         {{"AdsWinControl", "{not json"}, {"AdsfromHomeControl", R"({"BoolProperties": [{"_KeyString": "Ads_fromHome", "_boolValue": false}]})"}},
         [](const Manager& m) {
             // The broken document does not stop the other one in the same fetch from being read.
             // There, false is a JSON boolean and not the text "false", so that entry is passed
             // over.
             EXPECT_EQ(m.Ad_LevelWin_Counter, 1);
             EXPECT_TRUE(m.Ads_At_exit) << "a value that is not text is skipped";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Manager& m = Start();
        // Lets the local defaults land before the fetch, so the fetched document is the last layer
        // applied.
        Run(1.05);
        Fetch();
        remote->Complete(Fetched(c.values));
        Run(3.1);
        c.expect(m);
    }
}

TEST(RemoteDocumentTest, OutsideTextIsBounded) {
    const std::string big(kMaxDocumentBytes + 1, ' ');
    EXPECT_FALSE(ReadRemoteProperty(big).document);
    gf::Json many = {{"IntProperties", gf::Json::array()}};
    // Ten entries too many cut the list at the limit and report a problem, while one byte too
    // many, above, refuses the whole document.
    for (std::size_t i = 0; i < kMaxEntries + 10; ++i) many["IntProperties"].push_back({{"_KeyString", "k"}, {"_intValue", "1"}});
    RemotePropertyRead read = ReadRemoteProperty(many.dump());
    ASSERT_TRUE(read.document);
    EXPECT_EQ(read.document->IntProperties.size(), kMaxEntries);
    EXPECT_FALSE(read.problems.empty());
    // Valid JSON is not enough: the top level must be an object.
    EXPECT_FALSE(ReadRemoteProperty("[1, 2]").document);
}

}  // namespace
}  // namespace glassfire::test
