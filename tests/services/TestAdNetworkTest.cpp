// The desktop test network under the ads manager: what it fills and when, the
// interstitial that holds the game still and opens its close button after two seconds,
// and the rewarded video that pays only when it runs to its end.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Register.h"
#include "engine/platform/EngineOptions.h"
#include "engine/scene/World.h"
#include "engine/ui/Register.h"
#include "game/services/ads/TestAdNetwork.h"
#include "tests/services/AdsFixture.h"

namespace glassfire::test {
namespace {

using Manager = AdsManager_Mediation;

// Runs the ads manager on the test network with real frames, so loading, the close delay and the
// video length all pass in simulated time through Run and Frame.
class TestNetworkTest : public AdsTest {
protected:
    // The base SetUp comes first because the UI types and input are added to what it prepares. The
    // network is chosen last, before a test calls StartManager.
    void SetUp() override {
        AdsTest::SetUp();
        gf::RegisterUiTypes();  // the network's screen is drawn with them
        gf::EngineOptions headless;
        headless.headless = true;
        gf::InstallInput(world(), headless);
        UseTestNetwork();
    }
    // The key is down for exactly one frame. The release is injected without running a frame, so
    // the caller's next frame is the first one with the key up.
    void Press(const char* key) {
        gf::input::InjectKey(key, true);
        world().Frame(kFrame);
        gf::input::InjectKey(key, false);
    }
    // Call it only after an ad was shown: the screen is not in the world before that, and the
    // result is dereferenced unchecked.
    TestAdScreen& Screen() { return *world().FindObjectOfType<TestAdScreen>(); }
    float TimeScale() { return world().time().timeScale; }
};

TEST_F(TestNetworkTest, AnInterstitialHoldsTheGameAndClosesOnlyAfterTwoSeconds) {
    Manager& m = StartManager();
    EXPECT_FALSE(m.InterstitialReady());
    Run(1.0);
    ASSERT_TRUE(m.InterstitialReady()) << "filled a second after the load";
    ASSERT_TRUE(world().LoadSceneNow(1).ok);
    m.ShowCommonInterstitial("Pausebtn");
    // One frame lets the request become a visible ad before the screen is looked up.
    world().Frame(kFrame);
    TestAdScreen& screen = Screen();
    EXPECT_TRUE(screen.interstitial->activeSelf());
    EXPECT_FALSE(Overlay()->activeSelf()) << "the shown notification lifts the loading overlay";
    EXPECT_FALSE(m.InterstitialReady());
    EXPECT_EQ(TimeScale(), 0.0f);

    world().time().timeScale = 1.0f;  // the game may try; the ad holds it
    // About half a second of the two remains after this, and the hint rounds it up to "Close in
    // 1".
    Run(1.5);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(screen.interstitialClose->activeSelf());
    EXPECT_EQ(screen.closeHint->text, "Close in 1");
    screen.CloseInterstitial();
    EXPECT_TRUE(screen.interstitial->activeSelf()) << "not before two seconds";
    // 1.5 + 0.6 seconds passes the two-second mark, so the same call that was ignored above now
    // closes the ad.
    Run(0.6);
    EXPECT_TRUE(screen.interstitialClose->activeSelf());
    screen.CloseInterstitial();
    EXPECT_FALSE(screen.interstitial->activeSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    Run(1.1);
    EXPECT_TRUE(m.InterstitialReady()) << "the next one loads after a close";
}

TEST_F(TestNetworkTest, AFullScreenAdTakesTheKeysAndTheBackKeyClosesItOnlyWhenItsButtonCould) {
    Manager& m = StartManager();
    Run(1.0);
    ASSERT_TRUE(world().LoadSceneNow(1).ok);
    m.ShowCommonInterstitial("Pausebtn");
    world().Frame(kFrame);
    TestAdScreen& screen = Screen();
    // The key stays down across a frame, so the check looks at a key that is really held and not
    // at one already released.
    gf::input::InjectKey("return", true);
    world().Frame(kFrame);
    EXPECT_FALSE(gf::input::GetKey("return")) << "a key held under the ad reaches the game";
    gf::input::InjectKey("return", false);
    Press("escape");
    EXPECT_TRUE(screen.interstitial->activeSelf()) << "the back key closed it before its button showed";
    // Past the two seconds, the same key press that did nothing above has to close the ad.
    Run(2.1);
    Press("escape");
    EXPECT_FALSE(screen.interstitial->activeSelf());
    gf::input::InjectKey("space", true);
    world().Frame(kFrame);
    EXPECT_TRUE(gf::input::GetKey("space")) << "the keys come back when the ad closes";
}

TEST_F(TestNetworkTest, ARewardedVideoPaysOnlyWhenItRunsToItsEnd) {
    Manager& m = StartManager();
    Run(1.0);
    // The reward type must be set before the video is shown. It is set once and still holds for
    // the later videos in this test.
    m._rewardtypenow = rewardtype::freecoins;
    m.ShowRewardedVideo();
    TestAdScreen& screen = Screen();
    EXPECT_TRUE(screen.video->activeSelf());
    Run(4.0);
    // Four seconds of a five-second video is 0.8; the tolerance of 0.02, a tenth of a second,
    // absorbs the frame steps.
    EXPECT_NEAR(screen.videoProgress->fillAmount, 0.8f, 0.02f);
    screen.CloseVideo();
    Run(0.1);
    EXPECT_FALSE(screen.video->activeSelf());
    EXPECT_TRUE(heard.empty()) << "closed early: nothing paid";
    EXPECT_EQ(TimeScale(), 1.0f);

    m.ShowRewardedVideo();
    EXPECT_FALSE(screen.video->activeSelf()) << "the next video is still loading";
    // Loading takes a second, as it does for the interstitial, so the request after this one is
    // served.
    Run(1.0);
    m.ShowRewardedVideo();
    Run(5.1);
    EXPECT_FALSE(screen.video->activeSelf()) << "it closes at its end";
    EXPECT_EQ(heard, (std::vector<std::string>{"FreeCoinsEvent", "CoinRewardInfo"}));
    // Two videos were opened, but only the one that ran to its end is counted.
    EXPECT_EQ(m.rewardVideos(), 1);
}

TEST_F(TestNetworkTest, WithoutFillNothingLoadsAndOfflineThePlayerIsTold) {
    // The backend has to be replaced before StartManager, which starts loading from whichever
    // network it finds.
    ServiceBackends::Of(world()).ads = std::make_unique<TestAdNetwork>(world(), TestAdMode::NoFill);
    Manager& m = StartManager();
    Run(2.0);
    EXPECT_FALSE(m.InterstitialReady());
    m.ShowRewardedVideo();
    EXPECT_EQ(world().FindObjectOfType<TestAdScreen>(), nullptr) << "nothing to draw";

    // A fresh fixture for the offline half. The manager m belongs to the old one and must not be
    // used past this point.
    TearDown();
    SetUp();
    ServiceBackends::Of(world()).ads = std::make_unique<TestAdNetwork>(world(), TestAdMode::Offline);
    Manager& offline = StartManager();
    Run(2.0);
    offline.showLaunchInt();
    offline.ShowInterstitialExit();
    // One notice for each of the two requests, and the failed launch ad does not move the launch
    // counter.
    EXPECT_EQ(heard, (std::vector<std::string>{"NoNetInfo", "NoNetInfo"}));
    EXPECT_EQ(offline.launchadcounter, 0);
}

}  // namespace
}  // namespace glassfire::test
