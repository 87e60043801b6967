#pragma once
// The desktop ad network: a test network the player can see, drawn by our UI
// (TestAdScreen). Everything it is asked to load is ready kLoadDelay real seconds later;
// rewarded videos load by themselves, after start and after each video.
//
// Modes (--ads): Fill, the test network; NoFill ("off"), nothing ever loads; Offline,
// no connection at all, so the manager tells the player there is no internet. Fill and
// NoFill ask the device whether there is a connection.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/services/ads/AdNetwork.h"
#include "game/services/ads/TestAdScreen.h"

namespace glassfire {

enum class TestAdMode { Fill, NoFill, Offline };

class TestAdNetwork final : public AdNetwork {
public:
    static constexpr double kLoadDelay = 1.0;  // real seconds from a load to its fill
    static constexpr const char* kTemplate = "TestAds";

    TestAdNetwork(gf::World& world, TestAdMode mode) : world_(world), mode_(mode) {}

    void Init(const std::string& appKey) override;
    void ValidateIntegration() override;
    void EnableClientCallbacks(gf::Dispatcher& mainThread) override { dispatcher_ = &mainThread; }
    void SetNotifications(AdNotifications notifications) override { notify_ = std::move(notifications); }
    bool NetworkReachable() override;

    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitial_.ready; }
    void ShowInterstitial(const std::string& placement) override;

    bool IsRewardedVideoAvailable() override { return video_.ready; }
    void ShowRewardedVideo() override;

    void OnApplicationPause(bool paused) override;
    void OnFrame() override;

    // The screen the ads are drawn on, made on first use; nullptr when it cannot be made.
    TestAdScreen* Screen();

private:
    struct Load {
        bool ready = false;
        double due = -1.0;  // unscaled clock of the fill; below 0: not loading
    };
    void Start(Load& load, const char* what);
    void Advance(Load& load);
    void Notify(std::function<void()> AdNotifications::*which);
    void UpdateBanner();

    gf::World& world_;
    TestAdMode mode_;
    gf::Dispatcher* dispatcher_ = nullptr;
    AdNotifications notify_;
    Load banner_, interstitial_, video_;
    bool bannerWanted_ = false;  // displayed once loaded
    bool reportedNoFill_ = false;
    gf::Ref<TestAdScreen> screen_;
};

// "test", "off", "offline"; nullopt for anything else.
std::optional<TestAdMode> ParseTestAdMode(const std::string& text);

}  // namespace glassfire
