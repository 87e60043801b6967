// The service contracts: a live service ends with its scene object, the null ads manager
// pays nothing, each reward type pays on its own channels, a concrete manager exposes the
// switches under their names, and only web addresses are handed to the desktop.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "game/services/AdsRewards.h"
#include "game/services/DesktopDevice.h"
#include "tests/game/LevelflowFixture.h"

namespace glassfire::test {
namespace {

// A manager as a scene component, the shape the real one takes.
class SceneAds : public gf::Component, public AdsService {
public:
    // The ad calls do nothing, as the test looks only at registration, fields and lifetime.
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowCommonInterstitial(const std::string&) override {}
    void ShowInterstitial() override {}
    void ShowInterstitial2() override {}
    void ShowInterstitialExit() override {}
    void showLaunchInt() override {}
    void ShowRewardedVideo() override {}
    // Hands over to the service's own field list, which is how scene keys such as "rateatlevel"
    // reach members declared in AdsService.
    static void Reflect(gf::TypeBuilder<SceneAds>& t) { AdsService::ReflectFields(t); }

protected:
    // Becomes the live service on creation, so Live() already answers right after AddScene. There
    // is no matching Withdraw here: destroying the scene object has to be enough.
    void OnCreate() override { AdsService::Provide(this, this); }
};

using ServicesTest = LevelflowTest;

TEST_F(ServicesTest, ALiveServiceEndsWithItsObjectAndTheNullOnePaysNothing) {
    // The type must be registered before the scene text below names it.
    gf::Registry::Instance().Add<SceneAds>("SceneAds");
    AddScene(R"({"objects": [{"name": "Ads", "components": [{"type": "SceneAds",
        "Ad_at_pause": true, "rateatlevel": 9, "_rewardtypenow": 2, "adloadimg": "Ads/Overlay"}],
        "children": [{"name": "Overlay"}]}]})");
    AdsService* live = AdsService::Live();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(&AdsService::Get(), live);
    EXPECT_TRUE(live->Ad_at_pause);
    EXPECT_EQ(live->rateatlevel, 9);
    EXPECT_EQ(live->_rewardtypenow, rewardtype::DoubleReward);
    EXPECT_EQ(live->adloadimg.get(), world().FindByPath("Ads/Overlay"));
    EXPECT_EQ(live->rateCounter, 5) << "fields the scene leaves keep their defaults";

    AdsService::Withdraw(&ads);  // the fixture's double, replaced by the scene's: its leaving changes nothing
    EXPECT_EQ(AdsService::Live(), live);

    world().Destroy(world().FindByPath("Ads"));
    Frame();
    EXPECT_EQ(AdsService::Live(), nullptr);
    // Get() returns a usable object even when Live() is null, so callers need no null check. That
    // object has settings of its own, and asking it for a rewarded video only logs.
    AdsService& none = AdsService::Get();
    EXPECT_FALSE(none.Ad_at_pause);
    EXPECT_TRUE(none.DoubleReward_at_end);
    gf::log::Capture log;
    // Sets a pending reward first, so the request below has something it could wrongly pay.
    none._rewardtypenow = rewardtype::revivegame;
    none.ShowRewardedVideo();
    EXPECT_TRUE(log.Contains("no rewarded video"));
}

TEST_F(ServicesTest, EachRewardTypePaysOnItsOwnChannels) {
    auto& db = gf::AssetDatabase::Instance();
    AdsRewardChannels channels;
    channels.reviveEvent = db.Create<GameEvent>("R");
    channels.freecoinsEvent = db.Create<GameEvent>("F");
    channels.coinrewardInfo = db.Create<GameEvent>("I");
    channels.DRewardEvent = db.Create<GameEvent>("D");
    channels.DDRewardEvent = db.Create<GameEvent>("DD");
    std::string scene = R"({"objects": [)";
    for (const char* name : {"R", "F", "I", "D", "DD"}) {
        // For each channel, "R" for example, this adds an object "OnR" whose listener calls Add on
        // its own Tally. In the format string {{ and }} print single braces, and {0} is the
        // channel name.
        scene += fmt::format(R"({{"name": "On{0}", "components": [{{"type": "Tally"}}, {{"type": "GameEventListener",
            "Event": "{0}", "Response": [{{"target": "On{0}", "component": "Tally", "op": "Add"}}]}}]}},)", name);
    }
    // Turns the comma after the last object into the bracket that closes the array; the brace
    // added on the next line closes the document.
    scene.back() = ']';
    AddScene(scene + "}");
    const auto count = [&](const char* name) {
        return world().FindByPath(std::string("On") + name)->GetComponent<Tally>()->count;
    };
    // The numbers are what one Raise adds to each tally, not totals.
    struct Case {
        rewardtype type;
        int r, f, i, d, dd;
    };
    int r = 0, f = 0, i = 0, d = 0, dd = 0;
    for (const Case& c : {Case{rewardtype::freecoins, 0, 1, 1, 0, 0}, Case{rewardtype::revivegame, 1, 0, 0, 0, 0},
                          Case{rewardtype::DoubleReward, 0, 0, 0, 1, 0}, Case{rewardtype::DoubleDailyReward, 0, 0, 0, 0, 1},
                          Case{rewardtype::None, 0, 0, 0, 0, 0}}) {
        channels.Raise(c.type);
        r += c.r, f += c.f, i += c.i, d += c.d, dd += c.dd;
        EXPECT_EQ(count("R"), r) << RewardTypeName(c.type);
        EXPECT_EQ(count("F"), f) << RewardTypeName(c.type);
        EXPECT_EQ(count("I"), i) << RewardTypeName(c.type);
        EXPECT_EQ(count("D"), d) << RewardTypeName(c.type);
        EXPECT_EQ(count("DD"), dd) << RewardTypeName(c.type);
    }
    // A channel left unset must give an error that names it, not a crash.
    channels.DRewardEvent = nullptr;
    gf::log::Capture log;
    channels.Raise(rewardtype::DoubleReward);
    EXPECT_TRUE(log.Contains("DRewardEvent channel is not set", gf::LogLevel::Error));
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAndNoSpaces) {
    for (const char* ok : {"https://store.example/apps/details?id=a.b&hl=en", "http://a", "HTTPS://A.B/c"})
        EXPECT_TRUE(IsWebAddress(ok)) << ok;
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "https:///path",
                            "https://a b", "https://a\nb", "ftp://a", "--help", "xdg-open https://a"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
    gf::log::Capture log;
    // The device refuses such an address itself and reports that through its return value as well
    // as the log.
    EXPECT_FALSE(DesktopDevice().OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("is not an http or https address", gf::LogLevel::Error));
}

}  // namespace
}  // namespace glassfire::test
