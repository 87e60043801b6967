/*
 * Assembles the world that the level-flow tests run in and takes it apart again. SetUp registers
 * the component types, installs preferences kept in memory, builds a headless world, creates the
 * shared assets and hands out the service doubles. Tests then add scenes, which refer to those
 * assets by name, and step the world with Run or Frame. TearDown keeps a fixed order: the world
 * goes first, while services and assets still exist, then the services are withdrawn.
 */
#include "tests/game/LevelflowFixture.h"

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Log.h"
#include "engine/input/Register.h"
#include "engine/scene/Asset.h"
#include "engine/ui/Register.h"
#include "game/audio/Register.h"
#include "game/level/Register.h"
#include "game/save/Register.h"
#include "game/state/Register.h"

namespace glassfire::test {

void LevelflowTest::SetUp() {
    gf::log::SetEcho(false);
    gf::RegisterUiTypes();
    gf::RegisterAnimTypes();
    gf::RegisterAudioTypes();
    RegisterStateTypes();
    RegisterLevelDataTypes();
    RegisterSaveTypes();
    RegisterLevelTypes();
    RegisterSoundTypes();
    gf::Registry::Instance().Add<Tally>("Tally");

    auto store = std::make_unique<gf::MemoryPreferences>();
    // The raw pointer is taken before the move, because the local owner is empty afterwards.
    prefs_ = store.get();
    gf::Preferences::SetInstance(std::move(store));
    world_ = std::make_unique<gf::World>();
    gf::EngineOptions headless;
    headless.headless = true;
    gf::InstallAudio(*world_, headless);
    gf::InstallInput(*world_, headless);

    auto& db = gf::AssetDatabase::Instance();
    state = db.Create<GameState>("State");
    levelNumber = db.Create<Floatvariable>("LevelNumber");
    levelNumber->value = 1;
    levels = db.Create<Vessamar::Core::LevelData>("Levels");
    notice = db.Create<StringVariable>("Notice");
    timeUp = db.Create<GameEvent>("TimeUp");
    noCoins = db.Create<GameEvent>("NoCoins");
    reviveEvent = db.Create<GameEvent>("ReviveEvent");
    doubleRewardEvent = db.Create<GameEvent>("DoubleRewardEvent");
    SetLevels({{30, 30}});

    // Fresh stand-ins: a test may run SetUp again for its next case.
    ads = AdsDouble();
    analytics = AnalyticsRecorder();
    games = GamesRecorder();
    device = FixedDevice();
    // Set after the reset above, which replaces the whole double and its channels with it.
    ads.channels.reviveEvent = reviveEvent;
    ads.channels.DRewardEvent = doubleRewardEvent;
    AdsService::Provide(&ads);
    AnalyticsService::Provide(&analytics);
    GamesService::Provide(&games);
    DeviceService::Provide(&device);
}

void LevelflowTest::TearDown() {
    world_.reset();
    AdsService::Withdraw(&ads);
    AnalyticsService::Withdraw(&analytics);
    GamesService::Withdraw(&games);
    DeviceService::Withdraw(&device);
    // After the world: its components may hold asset pointers until they are gone.
    gf::AssetDatabase::Instance().Clear();
}

void LevelflowTest::AddScene(const std::string& sceneJson) { AddSceneOrFail(*world_, sceneJson); }

void LevelflowTest::Run(double seconds, float dt) {
    // Adding 0.5 rounds to the nearest frame before the cast cuts off the fraction. The float
    // 0.05f is slightly above 0.05, so 1.0 / dt falls just short of 20 and a bare cast would run
    // 19 frames.
    const unsigned long long frames = (unsigned long long)(seconds / dt + 0.5);
    for (unsigned long long i = 0; i < frames; ++i) world_->Frame(dt);
}

void LevelflowTest::SetLevels(std::initializer_list<std::pair<int, int>> timeAndAmmo) {
    levels->myTransData.clear();
    for (const auto& [time, ammo] : timeAndAmmo) {
        Vessamar::Core::level record;
        record.lvlTime = time;
        record.ammoCount = ammo;
        levels->myTransData.push_back(record);
    }
}

}  // namespace glassfire::test
