#pragma once
// The ad network that AdsManager_Mediation shows advertising through: banner, interstitial
// and rewarded video, with their readiness, and the notifications the manager listens to.
// Notifications are delivered through the dispatcher given to EnableClientCallbacks, so
// they reach the game on the main thread at the start of a frame. The desktop network is
// TestAdNetwork; tests script their own.
#include <functional>
#include <string>

namespace gf {
class Dispatcher;
}

namespace glassfire {

struct AdNotifications {
    std::function<void()> interstitialShown;
    // Closed by the player, or could not be shown after all: the loading overlay goes.
    std::function<void()> interstitialEnded;
    std::function<void()> rewarded;  // a rewarded video ran to its end
    std::function<void()> bannerLoaded;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Init(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void EnableClientCallbacks(gf::Dispatcher& mainThread) = 0;
    // Replaces the listener; empty functions are not called.
    virtual void SetNotifications(AdNotifications notifications) = 0;

    // Whether the connection the network needs is there.
    virtual bool NetworkReachable() = 0;

    virtual void LoadBanner() = 0;  // screen-wide, at the bottom
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    // placement: empty for the default one. May throw.
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    // May throw.
    virtual void ShowRewardedVideo() = 0;

    virtual void OnApplicationPause(bool paused) = 0;
    // Once per frame, for a network that keeps time or draws on the game's screen.
    virtual void OnFrame() {}
};

}  // namespace glassfire
