#pragma once
// A headless world with the UI, animation, audio and rendering types, an in-memory
// preferences store, a live save store with a record of 24 levels, the menu's shared
// assets and recording stand-ins for every service; fresh for each test.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/World.h"
#include "game/menu/UiManager.h"
#include "game/save/DataManager.h"
#include "game/services/Purchases.h"
#include "game/services/ServiceDoubles.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/StringVariable.h"
#include "tests/game/GameTestSupport.h"

namespace glassfire::test {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the objects of a scene given as JSON text ({"objects": [...]}); fails the test
    // on load errors.
    void AddScene(const std::string& sceneJson);
    // The objects of a menu scene: every screen, three sliders, two control pictures and
    // their marks, the sound toggles' pictures, `levels` level buttons with star and lock
    // pictures, 16 path segments, a main camera and a UiManager named "Menu" wired to all
    // of them, plus extraObjects (JSON array items, comma-led). gunsJson: the gunsArr value.
    std::string MenuScene(int levels = 24, const std::string& gunsJson = "[]", const std::string& extraObjects = "");
    // The menu scene's objects replaced by new ones, the save store kept: the menu opened
    // again in the same run; runs the new menu's first frame.
    void ReopenMenu();
    // A listener object "<channel>Listener" counting raises of the channel.
    Tally& CountRaises(const std::string& channel);
    // Adds MenuScene(...) and runs one frame (the menu's first frame).
    UiManager& StartMenu(int levels = 24, const std::string& gunsJson = "[]");
    void Run(double seconds, float dt = kFrame);
    void Frame(float dt = kFrame) { world_->Frame(dt); }
    // The device's back key pressed and released, a frame each.
    void PressBack();

    gf::World& world() { return *world_; }
    gf::MemoryPreferences& prefs() { return *prefs_; }
    AllLevelInfo& record() { return store->BigData; }
    // nullptr (and a failed expectation) when there is no such object.
    gf::GameObject* Object(const std::string& path);
    bool Shown(const std::string& path) {
        gf::GameObject* object = Object(path);
        return object && object->activeSelf();
    }
    // Record indexes 0 to n - 1 open, the rest locked.
    void OpenLevels(int n);
    // Funnel event lines sent in the menu scene ("Funnel_x Scene1=x").
    static std::string FunnelLine(const std::string& word);
    bool Sent(const std::string& line) const;

    static constexpr float kFrame = 0.05f;  // seconds

    DataManager* store = nullptr;
    Floatvariable* levelNumber = nullptr;  // "LevelNumber"
    Floatvariable* rewardGun = nullptr;    // "RewardGunNo"
    Floatvariable* rewardCoins = nullptr;  // "RewardCoins"
    GameEvent* signInRequest = nullptr;    // "SignIn"
    StringVariable* noticeText = nullptr;  // "NoticeText", shown through "ShowNotice"

    AdsDouble ads;
    AnalyticsRecorder analytics;
    GamesRecorder games;
    FixedDevice device;
    PurchaseRecorder purchases;

private:
    std::unique_ptr<gf::World> world_;
    gf::MemoryPreferences* prefs_ = nullptr;  // owned by gf::Preferences
};

}  // namespace glassfire::test
