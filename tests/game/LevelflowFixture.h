#pragma once
// A headless world with the input, UI, animation and audio layers, an in-memory preferences
// store, the shared assets a level uses and recording stand-ins for every service, fresh
// for each test of the level flow, the timer and the sound players.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/World.h"
#include "game/services/ServiceDoubles.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/GameState.h"
#include "game/state/LevelData.h"
#include "game/state/StringVariable.h"
#include "tests/game/GameTestSupport.h"

namespace glassfire::test {

class LevelflowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the objects of a scene given as JSON text ({"objects": [...]}); fails the test
    // on load errors.
    void AddScene(const std::string& sceneJson);
    // seconds / dt frames (rounded) of dt seconds each.
    void Run(double seconds, float dt = kFrame);
    void Frame(float dt = kFrame) { world_->Frame(dt); }
    // Level records: one per level, with time limits and ammunition.
    void SetLevels(std::initializer_list<std::pair<int, int>> timeAndAmmo);

    gf::World& world() { return *world_; }
    gf::MemoryPreferences& prefs() { return *prefs_; }

    static constexpr float kFrame = 0.05f;  // seconds

    // Shared assets, by the names the fixture scenes use.
    GameState* state = nullptr;               // "State"
    Floatvariable* levelNumber = nullptr;     // "LevelNumber", 1
    Vessamar::Core::LevelData* levels = nullptr;  // "Levels"
    StringVariable* notice = nullptr;         // "Notice"
    GameEvent* timeUp = nullptr;              // "TimeUp"
    GameEvent* noCoins = nullptr;             // "NoCoins"
    GameEvent* reviveEvent = nullptr;         // "ReviveEvent"
    GameEvent* doubleRewardEvent = nullptr;   // "DoubleRewardEvent"

    AdsDouble ads;
    AnalyticsRecorder analytics;
    GamesRecorder games;
    FixedDevice device;

private:
    std::unique_ptr<gf::World> world_;
    gf::MemoryPreferences* prefs_ = nullptr;  // owned by gf::Preferences
};

}  // namespace glassfire::test
