#pragma once
// A headless world with the UI, animation and audio layers over a temporary asset folder
// (scene files and animations written by the test), the shared assets the front end uses
// and a scripted ads manager and device, fresh for each test of the splash, the loading
// screen, the notices and the promotion picture.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/World.h"
#include "game/services/AdsService.h"
#include "game/services/DeviceService.h"
#include "game/state/Floatvariable.h"
#include "game/state/StringVariable.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {

// An ads manager whose interstitial readiness the test sets; records what it is asked.
class ScriptedAds final : public AdsService {
public:
    std::vector<std::string> calls;
    bool ready = false;

    bool InterstitialReady() const override { return ready; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowCommonInterstitial(const std::string& place) override { calls.push_back("ShowCommonInterstitial " + place); }
    void ShowInterstitial() override {}
    void ShowInterstitial2() override {}
    void ShowInterstitialExit() override {}
    void showLaunchInt() override { calls.push_back("showLaunchInt"); }
    void ShowRewardedVideo() override {}
};

class RecordingDevice final : public DeviceService {
public:
    std::vector<std::string> opened;
    bool InternetReachable() override { return true; }
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::string ApplicationId() override { return "test"; }
    std::string StorePageAddress() override { return "https://example.org/app"; }
    int UtcDayOfYear() override { return 1; }
    std::chrono::system_clock::time_point UtcNow() override { return {}; }
    int LocalOffsetSeconds(std::chrono::system_clock::time_point) override { return 0; }
};

class FrontTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the temporary asset folder.
    void WriteAsset(const std::string& relative, const std::string& text);
    // Build list: scene i is scenes/s<i>.json holding one root object "Scene<i>".
    void WriteScenes(int count);
    void AddScene(const std::string& sceneJson);
    // seconds / dt frames of dt seconds each, a little real time apart.
    void Run(double seconds, float dt = kFrame);
    void Frame(float dt = kFrame) { world_->Frame(dt); }
    gf::World& world() { return *world_; }

    static constexpr float kFrame = 0.05f;  // seconds

    Floatvariable* levelNumber = nullptr;  // "LevelNumber"
    StringVariable* notice = nullptr;      // "Notice"
    ScriptedAds ads;
    RecordingDevice device;

private:
    gf::test::TempDir dir_;
    std::string previousAssets_;
    std::unique_ptr<gf::World> world_;
};

}  // namespace glassfire::test
