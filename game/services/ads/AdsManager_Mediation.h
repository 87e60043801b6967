#pragma once
// The ads manager: the one place that decides whether advertising shows. A banner at the
// bottom of the menu and level screens, interstitials at launch, on leaving a level, on a
// win, on a replay and at ten named placements, and rewarded videos that pay the reward
// the caller chose by raising its channels (AdsRewards.h). It shows through the world's
// ad network (AdNetwork.h), whose notifications arrive on the main thread.
//
// Switches and counters are public fields with their defaults; the remote configuration
// overwrites them. "removeads" (1 once bought) stops the banner and every interstitial,
// placements included; rewarded videos stay, the player asks for them. "adfrequency"
// counts the interstitials shown on this device.
//
// Single instance, created in the splash scene and kept across loads; a later copy
// removes its own object.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/services/AdsService.h"

namespace glassfire {

class AdNetwork;
class Floatvariable;
class GameEvent;

class AdsManager_Mediation : public gf::Component, public AdsService {
public:
    enum class RequestState : std::int32_t { fail = 0, loaded = 1, requested = 2 };

    static gf::Ref<AdsManager_Mediation> Instance;
    static const char* const appKey;

    Floatvariable* lvl = nullptr;              // the current level number (1-based)
    GameEvent* _crosspromoevent = nullptr;     // raised when the launch interstitial is not shown
    std::int32_t Ad_LevelWin_Counter = 2;      // wins needed before a win interstitial
    std::int32_t Ad_LevelFail_Counter = 2;     // replays needed before a replay interstitial
    std::int32_t Ad_StartLevel = 2;            // lowest level number for the win interstitial
    std::int32_t Ad_StartLevel2 = 2;           // lowest level number for the replay interstitial
    bool Ads_At_LevelFail = true;
    bool Ads_At_LevelWin = true;
    bool Ads_At_launch = true;
    bool Ads_At_exit = true;
    bool Ads_freePop = true;                   // cross-promotion when the launch interstitial is not shown
    std::int32_t launchadcounter = 0;          // launch attempts in this run
    GameEvent* reviveEvent = nullptr;
    GameEvent* freecoinsEvent = nullptr;
    GameEvent* noNetinfo = nullptr;            // the no-internet notice
    GameEvent* coinrewardInfo = nullptr;
    GameEvent* DRewardEvent = nullptr;
    GameEvent* DDRewardEvent = nullptr;

    void showLaunchInt() override;
    void ShowInterstitiallaunch();
    void ShowInterstitialExit() override;
    void ShowInterstitial() override;
    void ShowInterstitial2() override;
    void ShowCommonInterstitial(const std::string& place) override;
    void LoadInterstitialButtonClicked();
    void LoadeBanner();
    void ShowBanner() override;
    void HideBanner() override;
    void ShowRewardedVideo() override;
    void SetRewardOnEditor();
    void OnReward();
    void InterstitialAdShowSucceededEvent();
    void bannerloaded();
    bool InterstitialReady() const override;
    bool RewardedVideoReady() const override;

    void OnApplicationPause(bool paused) override;

    // The private counters, for the log and tests.
    RequestState requestState() const { return Int_requestState; }
    int winCount() const { return Counter; }
    int replayCount() const { return failCounter; }
    int rewardVideos() const { return rewardVideoCount; }

    static void Reflect(gf::TypeBuilder<AdsManager_Mediation>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool RemoveAdsBought() const;
    bool Reachable();
    // The checks the launch, exit, win and replay interstitials share: ads not removed, and
    // a connection (without one the player is told). False when they stop.
    bool DedicatedMayShow();
    // The four dedicated interstitials' shared steps after their own checks.
    void Show(const char* placement, const char* eventValue, bool withOverlay);
    void ShowOverlay();
    void HideOverlay();
    void ReportCaught(const std::exception& ex);
    int LevelNumber() const;

    RequestState Int_requestState = RequestState::fail;
    std::int32_t Counter = 0;       // wins counted towards the win interstitial
    std::int32_t failCounter = 0;   // replays counted towards the replay interstitial
    std::int32_t rewardVideoCount = 0;
    AdNetwork* network_ = nullptr;
    gf::SequenceHandle overlayTimeout_;
};

}  // namespace glassfire
