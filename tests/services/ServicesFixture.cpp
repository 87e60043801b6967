#include "tests/services/ServicesFixture.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/Register.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/ui/Register.h"
#include "game/save/Register.h"
#include "game/save/SavedRecordText.h"
#include "game/services/GPG_CloudSaveSystem.h"
#include "game/services/Register.h"
#include "game/state/GameEvent.h"
#include "game/state/Register.h"

namespace glassfire::test {
namespace {

// One list drives both the assets made in SetUp and the listeners made in StartManager, so a
// channel added here gets both.
constexpr const char* kChannels[] = {"CloudToLocalData", "SigninEvent", "SignoutEvent"};

}  // namespace

std::string RecordText(int saveVrNo, int coins, int levels) {
    AllLevelInfo r;
    // With 24 levels the first is {3, false, 0}, the second {0, false, 0} and the rest {0, true,
    // 0}.
    for (int i = 0; i < levels; ++i) r.LevelsData.push_back(Level{i == 0 ? 3 : 0, i > 1, 0});
    r.UnlockedGuns.assign(std::size_t(kGunSlots), 0);
    r.UnlockedGuns[0] = 1;
    r.musicValue = -10.0f;
    r.sfxValue = -20.0f;
    r.sensitivity = 2.0f;
    r.saveVrNo = saveVrNo;
    r.coins = coins;
    return WriteSavedRecord(r);
}

void ServicesTest::SetUp() {
    gf::log::SetEcho(false);
    gf::RegisterUiTypes();
    gf::RegisterAudioTypes();
    RegisterStateTypes();
    RegisterSaveTypes();
    RegisterServiceTypes();
    gf::Registry::Instance().Add<Tally>("Tally");

    // Ownership passes to gf::Preferences; the raw pointer stays usable until the next SetUp
    // installs another store.
    auto prefsStore = std::make_unique<gf::MemoryPreferences>();
    prefs_ = prefsStore.get();
    gf::Preferences::SetInstance(std::move(prefsStore));
    world_ = std::make_unique<gf::World>();
    for (const char* channel : kChannels) gf::AssetDatabase::Instance().Create<GameEvent>(channel);
    gf::AudioMixer::Main();
    // A static member outlives the world, so text from an earlier case is cleared by hand.
    GPG_CloudSaveSystem::saveString.clear();

    // A test may run SetUp again for its next case: a fresh cloud folder and stand-ins.
    for (const auto& entry : std::filesystem::directory_iterator(cloudDir.path())) std::filesystem::remove_all(entry.path());
    questions = 0;
    device = FixedDevice();
    DeviceService::Provide(&device);
    platform = std::make_unique<DesktopGamesPlatform>(cloudDir.path());
    GamesPlatform::Provide(platform.get());
    AnswerSignIn(true);

    AddSceneOrFail(*world_, R"({"objects": [{"name": "Data", "components": [{"type": "DataManager", "totalLevels": 24}]}]})");
    store = DataManager::instance.get();
    ASSERT_NE(store, nullptr);
}

// The world goes first, while the platform and device its components may use are still provided.
void ServicesTest::TearDown() {
    world_.reset();
    GamesPlatform::Withdraw(platform.get());
    DeviceService::Withdraw(&device);
}

void ServicesTest::AnswerSignIn(bool yes) {
    platform->asker.Set([this, yes](const std::string&, std::function<void(bool)> answer) {
        ++questions;
        answer(yes);
    }, nullptr);
}

PGGC_Manager& ServicesTest::StartManager() {
    std::string listeners;
    // Each piece starts with a comma, so the plain Listeners object must come first in the list.
    // Doubled braces are fmt's escape for single ones.
    for (const char* channel : kChannels)
        listeners += fmt::format(R"(, {{"name": "On{0}", "components": [{{"type": "Tally"}},
            {{"type": "GameEventListener", "Event": "{0}", "Response": [{{"target": "On{0}", "component": "Tally", "op": "Add"}}]}}]}})",
                                 channel);
    // Listeners first: the manager may sign in, and tell them, as it is created.
    AddSceneOrFail(*world_, R"({"objects": [{"name": "Listeners"})" + listeners + R"(, {"name": "GamesServices", "components": [
        {"type": "PGGC_Manager", "CloudtoLocalData": "CloudToLocalData", "signinEvent": "SigninEvent",
         "signoutEvent": "SignoutEvent"}]}]})");
    Frame();
    return *PGGC_Manager::_instance;
}

int ServicesTest::Raised(const std::string& channel) {
    gf::GameObject* counter = world_->FindByPath("On" + channel);
    // -1 means there is no counter, which keeps a missing listener apart from a channel raised
    // zero times.
    return counter && counter->GetComponent<Tally>() ? counter->GetComponent<Tally>()->count : -1;
}

void ServicesTest::Run(double seconds, float dt) {
    // Whole frames are run, so the time rounds up: 0.12 seconds at 0.05 a frame takes three. The
    // device clock is separate and does not move here.
    for (double t = 0.0; t < seconds; t += dt) world_->Frame(dt);
}

}  // namespace glassfire::test
