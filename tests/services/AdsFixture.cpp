/*
 * Builds the world that the ads tests run in and takes it down again. SetUp registers the types
 * and creates the assets first, because the JSON that StartManager loads refers to both by name.
 * When the manager raises a channel, its listener calls ChannelLog, which appends the channel's
 * name to the static list `heard`. Restart runs the whole cycle again on the same fixture object,
 * so SetUp has to reset whatever the fixture itself holds.
 */
#include "tests/services/AdsFixture.h"

#include <fstream>

#include "engine/core/Json.h"
#include "engine/scene/Asset.h"
#include "game/services/ads/TestAdNetwork.h"
#include "game/state/GameEvent.h"
#include "game/state/Register.h"

namespace glassfire::test {
namespace {

// Created by the scene loader from its registered name, so it has no link to the running test and
// writes to a static list. Reflect is what lets a listener's response call Hear by name.
class ChannelLog : public gf::Component {
public:
    void Hear(const std::string& channel) { AdsTest::heard.push_back(channel); }
    static void Reflect(gf::TypeBuilder<ChannelLog>& t) { t.Op("Hear", &ChannelLog::Hear); }
};

}  // namespace

std::vector<std::string> AdsTest::heard;

void AdsTest::SetUp() {
    BackendsTest::SetUp();
    RegisterStateTypes();
    gf::Registry::Instance().Add<ChannelLog>("ChannelLog");
    gf::AssetDatabase& db = gf::AssetDatabase::Instance();
    levelNumber = db.Create<Floatvariable>("LevelNumber");
    levelNumber->value = 1;
    for (const char* channel : kChannels) db.Create<GameEvent>(channel);
    heard.clear();
    // Members outlive a Restart, so the recorder is replaced to drop the calls of the previous
    // case.
    analytics = AnalyticsRecorder();
    AnalyticsService::Provide(&analytics);
    for (int i = 0; i < 2; ++i) std::ofstream(dir.File("s" + std::to_string(i) + ".json")) << R"({"objects": []})";
    world().SetBuildList({dir.File("s0.json"), dir.File("s1.json")});
}

void AdsTest::TearDown() {
    // The service was given a pointer to a member of this fixture, so it is withdrawn before the
    // rest goes.
    AnalyticsService::Withdraw(&analytics);
    BackendsTest::TearDown();
}

void AdsTest::UseTestNetwork() { ServiceBackends::Of(world()).ads = std::make_unique<TestAdNetwork>(world(), TestAdMode::Fill); }

AdsManager_Mediation& AdsTest::StartManager() {
    EXPECT_TRUE(world().LoadSceneNow(0).ok);
    gf::Json manager = {{"type", "AdsManager_Mediation"}, {"lvl", "LevelNumber"}, {"adloadimg", "Ads/Overlay"}};
    const std::pair<const char*, const char*> channelFields[] = {
        {"reviveEvent", "ReviveEvent"},    {"freecoinsEvent", "FreeCoinsEvent"}, {"noNetinfo", "NoNetInfo"},
        {"coinrewardInfo", "CoinRewardInfo"}, {"DRewardEvent", "DRewardEvent"}, {"DDRewardEvent", "DDRewardEvent"},
        {"_crosspromoevent", "CrossPromoEvent"}};
    // Keys are the manager's field names and values the asset names; they can differ, as in
    // noNetinfo and NoNetInfo.
    for (const auto& [field, asset] : channelFields) manager[field] = asset;
    gf::Json listeners = gf::Json::array();
    for (const char* channel : kChannels)
        listeners.push_back({{"name", channel},
                             {"components", {{{"type", "GameEventListener"}, {"Event", channel},
                                              {"Response", {{{"target", "Heard"}, {"component", "ChannelLog"}, {"op", "Hear"}, {"arg", channel}}}}}}}});
    gf::Json objects = {{{"name", "Ads"}, {"components", {manager}}, {"children", {{{"name", "Overlay"}, {"active", false}}}}},
                        {{"name", "Heard"}, {"components", {{{"type", "ChannelLog"}}}}, {"children", listeners}}};
    AddScene(gf::Json{{"objects", objects}}.dump());
    // Without this, loading scene 1 would take the listeners away and later raises would leave no
    // trace in `heard`.
    world().DontDestroyOnLoad(world().FindByPath("Heard"));
    world().Frame(kFrame);  // first frame: the manager listens to the network
    return *AdsManager_Mediation::Instance;
}

AdsManager_Mediation& AdsTest::Restart() {
    // Calls stay paired with the test framework's own SetUp before and TearDown after the test.
    // References to the earlier manager must not be used afterwards.
    TearDown();
    SetUp();
    return StartManager();
}

}  // namespace glassfire::test
