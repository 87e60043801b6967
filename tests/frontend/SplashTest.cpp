// The splash countdown: waits up to Ads_launchtime for the launch interstitial, ends at
// once when one is ready, and always ends on the menu.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/frontend/FrontFixture.h"

namespace glassfire::test {
namespace {

class SplashTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        WriteScenes(2);
        ASSERT_TRUE(world().LoadSceneNow(0).ok);
        AddScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Ring", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": 1}]},
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Loading"}]},
            {"name": "Splash", "components": [{"type": "spashscreen", "countdownImage": "Canvas/Ring", "txt": "Canvas/Label"}]}]}]})");
        // Kept so that the test can look at the countdown after the menu replaced the splash.
        world().DontDestroyOnLoad(world().FindByName("Canvas"));
        ring = world().FindByPath("Canvas/Ring");
        label = world().FindByPath("Canvas/Label");
        ASSERT_TRUE(ring && label);
    }
    bool OnMenu() const { return const_cast<SplashTest*>(this)->world().activeSceneIndex() == 1; }

    gf::GameObject* ring = nullptr;
    gf::GameObject* label = nullptr;
};

TEST_F(SplashTest, AnInterstitialReadyOnTheFirstFrameEndsTheWaitAtOnce) {
    ads.ready = true;
    Frame();
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"showLaunchInt"}));
    Frame();
    EXPECT_TRUE(OnMenu());
}

TEST_F(SplashTest, WithoutAnInterstitialTheCountdownFillsOverTheLaunchTimeThenTheMenuLoads) {
    ads.Ads_launchtime = 7;
    Run(6.9);
    EXPECT_FALSE(OnMenu());
    EXPECT_NEAR(ring->GetComponent<gf::Image>()->fillAmount, 6.85f / 7.0f, 0.02f);
    Run(0.3);
    EXPECT_TRUE(OnMenu());
    EXPECT_TRUE(ads.calls.empty());
}

TEST_F(SplashTest, AnInterstitialReadyAsTheCountdownRunsOutIsShownAsTheLaunchPlacement) {
    ads.Ads_launchtime = 1;
    Run(1.2, 0.3);  // the progress is 1.2 now: the next check finds the countdown over
    ASSERT_FALSE(OnMenu());
    ads.ready = true;
    Run(0.1);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowCommonInterstitial Launchad"}));
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_TRUE(OnMenu());
}

TEST_F(SplashTest, ABrokenLaunchTimeGoesStraightToTheMenu) {
    ads.Ads_launchtime = -3;
    Run(0.1);
    EXPECT_TRUE(OnMenu());
}

}  // namespace
}  // namespace glassfire::test
