// The ads manager over a scripted network: which interstitial shows when (counters,
// switches, "removeads", the connection, the level), the launch path, what a shown
// interstitial does, the loading overlay, the banner, and rewarded videos paying on
// their channels only once a video ran to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/platform/Preferences.h"
#include "tests/services/AdsFixture.h"

namespace glassfire::test {
namespace {

using Manager = AdsManager_Mediation;

// Lines must match as a whole, so "ShowInterstitial " with an empty placement does not count
// "ShowInterstitial exitAd".
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}

TEST_F(AdsTest, TheDedicatedAndPlacementInterstitialsShowOnlyWhenEveryCheckPasses) {
    // One row is one fresh manager asked `calls` times under the same conditions. The defaults
    // describe the favourable state (level 2, online, ready, ads not removed) with nothing shown,
    // so a row names what it changes and what it expects.
    struct Case {
        const char* what;
        std::function<void(Manager&)> call;
        int calls = 1;                 // the interstitial is asked for this often, ready each time
        int level = 2;
        std::function<void(Manager&)> setup = nullptr;
        bool removeAds = false;
        bool online = true;
        bool ready = true;
        int shows = 0;                 // interstitials the network was asked to show
        const char* placement = "";    // the network's placement of those shows
        const char* event = "";        // the "Interstitial" event's value
        bool noNet = false;
    };
    const auto win = [](Manager& m) { m.ShowInterstitial(); };
    const auto replay = [](Manager& m) { m.ShowInterstitial2(); };
    const auto exit = [](Manager& m) { m.ShowInterstitialExit(); };
    const auto store = [](Manager& m) { m.ShowCommonInterstitial("Store"); };
    // Sets both values to 1: with that counter the first win already shows, hence 3 shows for 3
    // wins in the row that uses it.
    const auto remoteDefaults = [](Manager& m) { m.Ad_LevelWin_Counter = m.Ad_StartLevel = 1; };
    // With the default counters the first win or replay is just counted. Two wins therefore give
    // one show, and three replays give two, because the second and the third both show.
    const Case cases[] = {
        {"one win counts, shows nothing", win, 1, 2},
        {"the second win from level 2 shows", win, 2, 2, {}, false, true, true, 1, "", "atWin"},
        {"wins on level 1 never show", win, 2, 1},
        {"counters 1 from level 1: every win", win, 3, 1, remoteDefaults, false, true, true, 3, "", "atWin"},
        {"win switch off", win, 2, 2, [](Manager& m) { m.Ads_At_LevelWin = false; }},
        {"win not ready", win, 2, 2, {}, false, true, false},
        {"win with ads removed", win, 2, 2, {}, true},
        {"win offline", win, 1, 2, {}, false, false, true, 0, "", "", true},
        {"replays keep showing once counted", replay, 3, 2, {}, false, true, true, 2, "", "atFail"},
        {"replay below its start level", replay, 3, 1, [](Manager& m) { m.Ad_StartLevel2 = 2; }},
        {"exit shows", exit, 1, 2, {}, false, true, true, 1, "exitAd", "exitAd"},
        {"exit switch off", exit, 1, 2, [](Manager& m) { m.Ads_At_exit = false; }},
        {"exit offline", exit, 1, 2, {}, false, false, true, 0, "", "", true},
        {"a placement shows the default placement", store, 1, 2, {}, false, true, true, 1, "", "Store"},
        {"a placement offline still shows", store, 1, 2, {}, false, false, true, 1, "", "Store"},
        {"a placement with ads removed", store, 1, 2, {}, true},
        {"a placement not ready", store, 1, 2, {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counters and switches live in the manager, so a row that reused the previous one would
        // start with its counts.
        Manager& m = Restart();
        if (c.setup) c.setup(m);
        levelNumber->value = c.level;
        // Written in both cases, so that a 1 from an earlier row cannot carry over into this one.
        gf::Preferences::Instance().SetInt("removeads", c.removeAds ? 1 : 0);
        network->reachable = c.online;
        // Starting the manager already made calls, a LoadInterstitial among them, which would
        // spoil the check for loads below.
        network->calls.clear();
        for (int i = 0; i < c.calls; ++i) {
            // Set again before each call, so that every ask meets the same state whatever the
            // previous one left behind.
            network->interstitialReady = c.ready;
            c.call(m);
        }
        // The placement follows a blank, so the default placement is logged as "ShowInterstitial "
        // with the blank at its end.
        EXPECT_EQ(Count(network->calls, std::string("ShowInterstitial ") + c.placement), c.shows);
        EXPECT_EQ(Count(analytics.calls, std::string("Interstitial ") + c.event), c.shows);
        // The notice is raised once for each offline call, not once per run.
        EXPECT_EQ(Count(heard, "NoNetInfo"), c.noNet ? c.calls : 0);
        // A call that shows nothing asks for a load instead, provided there is a connection and
        // ads are not removed. Two wins with one show give 1 < 2, so a load is expected; three
        // wins with three shows give 3 < 3, so none is. A switch that is off does not stop the
        // load.
        const bool loads = c.online && !c.removeAds && c.shows < c.calls;
        EXPECT_EQ(Count(network->calls, "LoadInterstitial") > 0, loads);
        EXPECT_EQ(Overlay()->activeSelf(), c.shows > 0) << "shown until the network reports";
        // A show puts the state back to fail, so `requested` remains just where a load was asked
        // for and nothing was shown. With two wins the first call requests, the second shows, and
        // the state ends as fail.
        EXPECT_EQ(m.requestState(), c.shows > 0 ? Manager::RequestState::fail
                                                : (loads ? Manager::RequestState::requested : Manager::RequestState::fail));
    }
    EXPECT_EQ(Restart().winCount(), 0);
}

TEST_F(AdsTest, TheLaunchInterstitialIsTriedOnceANetworkIsThere) {
    Manager& m = StartManager();
    network->reachable = false;
    m.showLaunchInt();
    EXPECT_EQ(heard, std::vector<std::string>{"NoNetInfo"});
    EXPECT_EQ(m.launchadcounter, 0) << "a try without network does not count";

    network->reachable = true;
    // Removes the load made at start-up, so the one expected below can come from the launch try
    // alone.
    network->calls.clear();
    m.showLaunchInt();
    // `heard` is not cleared in between, so the notice of the offline try is still in front.
    EXPECT_EQ(heard, (std::vector<std::string>{"NoNetInfo", "CrossPromoEvent"}));
    EXPECT_EQ(network->calls, std::vector<std::string>{"LoadInterstitial"});
    // The try counts although no interstitial was ready and a load was all it led to.
    EXPECT_EQ(m.launchadcounter, 1);
    // Even with an interstitial ready the third call adds nothing to the one call already
    // recorded.
    network->interstitialReady = true;
    m.showLaunchInt();
    EXPECT_EQ(network->calls.size(), 1u) << "not tried again in this run";

    // The limit belongs to the manager: a new one tries again, and this time finds an interstitial
    // ready. `m` is not to be used from here on.
    Manager& fresh = Restart();
    network->interstitialReady = true;
    fresh.showLaunchInt();
    EXPECT_EQ(Count(network->calls, "ShowInterstitial launchAd"), 1);
    EXPECT_FALSE(Overlay()->activeSelf()) << "the launch interstitial has no overlay";
    EXPECT_EQ(analytics.calls.back(), "Interstitial launchAd");
}

TEST_F(AdsTest, AShownInterstitialLeavesTheSplashCountsAndAsksForTheNext) {
    Manager& m = StartManager();
    // A known starting value, so that the shown interstitial has to turn 4 into 5.
    gf::Preferences::Instance().SetInt("adfrequency", 4);
    network->interstitialReady = true;
    m.ShowInterstitialExit();
    ASSERT_TRUE(Overlay()->activeSelf());
    network->calls.clear();
    // Asking for the interstitial merely put up the overlay; the rest hangs on the network's
    // report that it is shown. Frames are run before the checks because that report also leads to
    // a scene load.
    network->Fire(&AdNotifications::interstitialShown);
    world().Frame(kFrame);
    world().Frame(kFrame);
    EXPECT_EQ(world().activeSceneIndex(), 1) << "shown on the splash: the menu loads";
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(gf::Preferences::Instance().GetInt("adfrequency"), 5);
    // Searched for in the whole list, since other entries follow it; the last one is the user
    // property checked next.
    EXPECT_NE(std::find(analytics.calls.begin(), analytics.calls.end(), "event InterstitialShown AdSuccess=freecoins"),
              analytics.calls.end());
    EXPECT_EQ(analytics.calls.back(), "property AdFrequency=5");
    EXPECT_EQ(network->calls, std::vector<std::string>{"LoadInterstitial"});
}

TEST_F(AdsTest, TheLoadingOverlayNeverStaysOverTheGame) {
    struct Case {
        const char* what;
        std::function<void(ScriptedAdNetwork&)> after;  // what happens once the interstitial was asked for
        double seconds;                       // real seconds run afterwards
    };
    const Case cases[] = {
        {"the show throws", [](ScriptedAdNetwork&) {}, 0.0},
        {"the network reports the ad ended", [](ScriptedAdNetwork& n) { n.Fire(&AdNotifications::interstitialEnded); }, 0.1},
        {"the network never reports", [](ScriptedAdNetwork&) {}, 5.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Manager& m = Restart();
        network->interstitialReady = true;
        // The row is recognised by its text, so a new wording in the table has to be repeated
        // here, or the show no longer throws.
        network->throwOnShow = std::string(c.what) == "the show throws";
        // Game time stands still, so an overlay timer that counted it would never run out in the
        // last row.
        world().time().timeScale = 0.0f;  // real seconds count, not the game's
        m.ShowCommonInterstitial("Pausebtn");
        c.after(*network);
        // Only the 5.1 second row gets here. It is checked at 4.5 seconds and again after the
        // remaining 0.6, which places the time limit between 4.5 and 5.1 seconds.
        if (c.seconds > 4.0) {
            Run(4.5);
            EXPECT_TRUE(Overlay()->activeSelf()) << "kept while the interstitial may still open";
        }
        Run(c.seconds - (c.seconds > 4.0 ? 4.5 : 0.0));
        EXPECT_FALSE(Overlay()->activeSelf());
        if (network->throwOnShow) {
            // The exception is the sole entry, so a show that failed is not also logged as an
            // "Interstitial" event.
            EXPECT_EQ(analytics.calls, std::vector<std::string>{"exception show failed"});
        }
    }
}

TEST_F(AdsTest, TheBannerShowsOutsideTheSplashUnlessAdsWereRemoved) {
    // Setting up the fixture alone does not touch the network; the calls below come from starting
    // the manager.
    EXPECT_TRUE(network->calls.empty());
    Manager& m = StartManager();
    EXPECT_EQ(network->calls, (std::vector<std::string>{"Init", "LoadBanner", "LoadInterstitial"}));
    network->calls.clear();
    m.ShowBanner();
    EXPECT_TRUE(network->calls.empty()) << "not on the splash";
    network->Fire(&AdNotifications::bannerLoaded);
    world().Frame(kFrame);
    EXPECT_EQ(network->calls, std::vector<std::string>{"HideBanner"}) << "a loaded banner waits for ShowBanner";
    // The same ShowBanner call that did nothing in scene 0 is repeated in scene 1, where it
    // reaches the network.
    ASSERT_TRUE(world().LoadSceneNow(1).ok);
    m.ShowBanner();
    EXPECT_EQ(network->calls.back(), "DisplayBanner");
    gf::Preferences::Instance().SetInt("removeads", 1);
    network->calls.clear();
    m.ShowBanner();
    m.LoadeBanner();
    EXPECT_TRUE(network->calls.empty());
    // Destroying the manager also removes the banner, even though ads were marked as removed in
    // the meantime.
    world().Destroy(world().FindByPath("Ads"));
    world().Frame(kFrame);
    EXPECT_EQ(network->calls, std::vector<std::string>{"DestroyBanner"});
}

TEST_F(AdsTest, EachRewardPaysOnItsChannelsOnlyOnceTheVideoRanToItsEnd) {
    struct Case {
        rewardtype type;
        std::vector<std::string> channels;
    };
    // Free coins are the one type with two channels, listed in the order they are raised. None has
    // no channel, but its video still runs and is counted.
    const Case cases[] = {{rewardtype::freecoins, {"FreeCoinsEvent", "CoinRewardInfo"}},
                          {rewardtype::revivegame, {"ReviveEvent"}},
                          {rewardtype::DoubleReward, {"DRewardEvent"}},
                          {rewardtype::DoubleDailyReward, {"DDRewardEvent"}},
                          {rewardtype::None, {}}};
    // One manager serves all rows, unlike in the tables above, so the number of videos goes on
    // from 1 to 5.
    Manager& m = StartManager();
    int videos = 0;
    for (const Case& c : cases) {
        const std::string name = RewardTypeName(c.type);
        SCOPED_TRACE(name);
        heard.clear();
        // The pending type decides what the video pays, so it is set before the video is asked
        // for.
        m._rewardtypenow = c.type;
        m.ShowRewardedVideo();
        world().Frame(kFrame);
        EXPECT_EQ(network->calls.back(), "ShowRewardedVideo");
        EXPECT_TRUE(heard.empty()) << "nothing paid while the video plays";
        // Asking too early gives false and must not use up the reward, which is taken further
        // down.
        EXPECT_FALSE(m.TakePaidReward(c.type));

        network->Fire(&AdNotifications::rewarded);
        world().Frame(kFrame);
        EXPECT_EQ(heard, c.channels);
        EXPECT_EQ(m.rewardVideos(), ++videos);
        // The analytics list is not cleared between rows; its last two entries are the ones this
        // video added. For the first row they carry success=1 and AdSuccess with the type's name.
        const std::vector<std::string> last(analytics.calls.end() - 2, analytics.calls.end());
        EXPECT_EQ(last, (std::vector<std::string>{"number reward_video success=" + std::to_string(videos),
                                                  "event RewardVideoSuccess AdSuccess=" + name}));
        // With None there is nothing to take, even after a video that ran to its end.
        EXPECT_EQ(m.TakePaidReward(c.type), c.type != rewardtype::None);
        EXPECT_FALSE(m.TakePaidReward(c.type)) << "taken once";
        EXPECT_EQ(m._rewardtypenow, c.type) << "the pending type stays";
    }
    network->reachable = false;
    network->calls.clear();
    m.ShowRewardedVideo();
    EXPECT_TRUE(network->calls.empty()) << "offline: silently nothing";
}

}  // namespace
}  // namespace glassfire::test
