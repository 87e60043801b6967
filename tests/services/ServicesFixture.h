#pragma once
// A headless world with an in-memory preferences store, a live save store of 24 levels,
// the games-services manager on a desktop account whose cloud folder is a temporary
// folder, a fixed device clock, and counters of the sign-in channels.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/World.h"
#include "game/save/DataManager.h"
#include "game/services/DesktopGamesPlatform.h"
#include "game/services/PGGC_Manager.h"
#include "game/services/ServiceDoubles.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the games-services manager (the splash scene's) and runs its first frame.
    PGGC_Manager& StartManager();
    void Run(double seconds, float dt = kFrame);
    void Frame(float dt = kFrame) { world_->Frame(dt); }
    // Raises of a channel asset counted by a listener object made for it.
    int Raised(const std::string& channel);
    // The desktop account answers its sign-in question with `yes`.
    void AnswerSignIn(bool yes);

    gf::World& world() { return *world_; }
    gf::MemoryPreferences& prefs() { return *prefs_; }
    AllLevelInfo& record() { return store->BigData; }

    static constexpr float kFrame = 0.05f;  // seconds

    gf::test::TempDir cloudDir;
    std::unique_ptr<DesktopGamesPlatform> platform;  // this test's device
    DataManager* store = nullptr;
    FixedDevice device;
    int questions = 0;  // sign-in questions asked

private:
    std::unique_ptr<gf::World> world_;
    gf::MemoryPreferences* prefs_ = nullptr;  // owned by gf::Preferences
};

// A record text with the given save counter and coins, level 1 of `levels` won.
std::string RecordText(int saveVrNo, int coins = 0, int levels = 24);

}  // namespace glassfire::test
