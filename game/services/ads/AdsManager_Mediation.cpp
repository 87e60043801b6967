/*
 * Decides whether an ad request goes ahead, passes it to the world's ad network, and turns the
 * network's notifications into game events, analytics and the next load. OnCreate claims the
 * single instance, borrows the network and starts the first loads; OnStart then connects the
 * notifications. Launch, exit, win and replay requests pass DedicatedMayShow and their own
 * conditions before Show; when those conditions fail they ask for a load instead. Named placements
 * check only the purchase and readiness. Rewarded videos ignore the purchase and pay in OnReward.
 */
#include "game/services/ads/AdsManager_Mediation.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/save/DataManager.h"
#include "game/services/AdsRewards.h"
#include "game/services/AnalyticsService.h"
#include "game/services/ServiceBackends.h"
#include "game/services/ads/AdNetwork.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"

namespace glassfire {
namespace {

constexpr const char* kRemoveAdsKey = "removeads";
constexpr const char* kAdFrequencyKey = "adfrequency";
// These are the positions that activeSceneIndex and LoadScene work with; both constants must
// follow if the scenes are reordered.
constexpr int kSplashScene = 0;
constexpr int kMenuScene = 1;
constexpr double kOverlayLongest = 5.0;  // real seconds the loading overlay may cover the game

// A channel left unset costs only its own event: the name goes to the log and the caller carries
// on.
void Raise(GameEvent* channel, const char* name) {
    if (channel) channel->Raise();
    else gf::log::Error("ads: the {} channel is not set; nothing raised", name);
}

}  // namespace

gf::Ref<AdsManager_Mediation> AdsManager_Mediation::Instance;
const char* const AdsManager_Mediation::appKey = "5c3a9e17";

// ShowInterstitiallaunch has no Op of its own; by name the launch ad is reached through
// showLaunchInt.
void AdsManager_Mediation::Reflect(gf::TypeBuilder<AdsManager_Mediation>& t) {
    AdsService::ReflectFields(t);
    t.Field("lvl", &AdsManager_Mediation::lvl)
        .Field("_crosspromoevent", &AdsManager_Mediation::_crosspromoevent)
        .Field("Ad_LevelWin_Counter", &AdsManager_Mediation::Ad_LevelWin_Counter)
        .Field("Ad_LevelFail_Counter", &AdsManager_Mediation::Ad_LevelFail_Counter)
        .Field("Ad_StartLevel", &AdsManager_Mediation::Ad_StartLevel)
        .Field("Ad_StartLevel2", &AdsManager_Mediation::Ad_StartLevel2)
        .Field("Ads_At_LevelFail", &AdsManager_Mediation::Ads_At_LevelFail)
        .Field("Ads_At_LevelWin", &AdsManager_Mediation::Ads_At_LevelWin)
        .Field("Ads_At_launch", &AdsManager_Mediation::Ads_At_launch)
        .Field("Ads_At_exit", &AdsManager_Mediation::Ads_At_exit)
        .Field("Ads_freePop", &AdsManager_Mediation::Ads_freePop)
        .Field("launchadcounter", &AdsManager_Mediation::launchadcounter)
        .Field("reviveEvent", &AdsManager_Mediation::reviveEvent)
        .Field("freecoinsEvent", &AdsManager_Mediation::freecoinsEvent)
        .Field("noNetinfo", &AdsManager_Mediation::noNetinfo)
        .Field("coinrewardInfo", &AdsManager_Mediation::coinrewardInfo)
        .Field("DRewardEvent", &AdsManager_Mediation::DRewardEvent)
        .Field("DDRewardEvent", &AdsManager_Mediation::DDRewardEvent)
        .Op("showLaunchInt", &AdsManager_Mediation::showLaunchInt)
        .Op("ShowInterstitialExit", &AdsManager_Mediation::ShowInterstitialExit)
        .Op("ShowInterstitial", &AdsManager_Mediation::ShowInterstitial)
        .Op("ShowInterstitial2", &AdsManager_Mediation::ShowInterstitial2)
        .Op("ShowCommonInterstitial", &AdsManager_Mediation::ShowCommonInterstitial)
        .Op("ShowBanner", &AdsManager_Mediation::ShowBanner)
        .Op("HideBanner", &AdsManager_Mediation::HideBanner)
        .Op("ShowRewardedVideo", &AdsManager_Mediation::ShowRewardedVideo);
}

// ---- lifetime

void AdsManager_Mediation::OnCreate() {
    // A later copy stops here, before it can take the service slot or start the network a second
    // time.
    if (!gf::KeepAcrossLoads(*this, Instance)) return;
    AdsService::Provide(this, &gameObject());
    // Borrowed, not owned: the world's ServiceBackends holds the network. It stays null when none
    // is installed, so each use below needs a null check or a gate that makes one.
    network_ = ServiceBackends::Of(world()).ads.get();
    if (!network_) {
        gf::log::Warn("{}: no ad network in this run; no advertising is shown", gameObject().path());
        return;
    }
    network_->Init(appKey);
    network_->ValidateIntegration();
    network_->EnableClientCallbacks(world().dispatcher());
    // Without a DataManager the ads count as not removed. LoadeBanner checks the stored preference
    // as well; the interstitial load does not.
    const DataManager* store = DataManager::instance.get();
    if (!store || !store->BigData.RemoveAds) {
        LoadeBanner();
        LoadInterstitialButtonClicked();
    }
}

void AdsManager_Mediation::OnStart() {
    if (Instance.get() != this || !network_) return;
    // Notifications can arrive through the dispatcher after this object is gone, so each callback
    // holds a Ref and tests it before calling the member.
    gf::Ref<AdsManager_Mediation> self(this);
    auto call = [self](void (AdsManager_Mediation::*op)()) {
        return [self, op] {
            if (self) (self.get()->*op)();
        };
    };
    // The braces fill AdNotifications by position: shown, ended, rewarded, banner loaded. All four
    // have the same type, so a swapped pair would still compile.
    network_->SetNotifications({call(&AdsManager_Mediation::InterstitialAdShowSucceededEvent),
                                call(&AdsManager_Mediation::HideOverlay), call(&AdsManager_Mediation::OnReward),
                                call(&AdsManager_Mediation::bannerloaded)});
    Int_requestState = RequestState::fail;
}

void AdsManager_Mediation::OnDestroy() {
    AdsService::Withdraw(this);
    // Only the kept instance clears Instance and shuts the network side down; a duplicate leaving
    // must not disconnect the manager still in use.
    if (Instance.get() != this) return;
    Instance.reset();
    if (!network_) return;
    network_->SetNotifications({});
    network_->DestroyBanner();
}

void AdsManager_Mediation::OnApplicationPause(bool paused) {
    if (network_) network_->OnApplicationPause(paused);
}

// ---- checks

bool AdsManager_Mediation::RemoveAdsBought() const { return gf::Preferences::Instance().GetInt(kRemoveAdsKey, 0) != 0; }

bool AdsManager_Mediation::Reachable() { return network_ && network_->NetworkReachable(); }

// A true result also guarantees that network_ is set, which is why callers use it without a check.
// The purchase is tested before the connection, so a player who removed ads never gets the
// no-internet notice from here.
bool AdsManager_Mediation::DedicatedMayShow() {
    if (!network_ || RemoveAdsBought()) return false;
    if (Reachable()) return true;
    Raise(noNetinfo, "noNetinfo");
    return false;
}

// Level 0 lies below the default start level of 2, so with those defaults a missing lvl holds back
// win and replay interstitials.
int AdsManager_Mediation::LevelNumber() const {
    if (lvl) return lvl->value;
    gf::log::Error("{}: AdsManager_Mediation.lvl is not set; taken as level 0", gameObject().path());
    return 0;
}

bool AdsManager_Mediation::InterstitialReady() const { return network_ && network_->IsInterstitialReady(); }

bool AdsManager_Mediation::RewardedVideoReady() const { return network_ && network_->IsRewardedVideoAvailable(); }

// ---- banner

void AdsManager_Mediation::LoadeBanner() {
    if (RemoveAdsBought() || !network_) return;
    network_->LoadBanner();
}

// A freshly loaded banner starts hidden; the next ShowBanner brings it up.
void AdsManager_Mediation::bannerloaded() { HideBanner(); }

void AdsManager_Mediation::ShowBanner() {
    if (RemoveAdsBought() || !network_) return;
    // The splash scene, index 0, shows no banner; any scene from index 1 up may.
    if (world().activeSceneIndex() > kSplashScene) network_->DisplayBanner();
}

void AdsManager_Mediation::HideBanner() {
    if (network_) network_->HideBanner();
}

// ---- interstitials

void AdsManager_Mediation::LoadInterstitialButtonClicked() {
    Int_requestState = RequestState::requested;
    if (network_) network_->LoadInterstitial();
}

void AdsManager_Mediation::showLaunchInt() {
    if (launchadcounter == 0) ShowInterstitiallaunch();
}

// The counter moves only once the shared checks pass. An offline attempt leaves it at 0 and can be
// repeated, while an attempt that finds no ad ready raises the cross-promotion, asks for a load
// and uses up the one launch try.
void AdsManager_Mediation::ShowInterstitiallaunch() {
    if (launchadcounter != 0 || !DedicatedMayShow()) return;
    if (network_->IsInterstitialReady() && Ads_At_launch) {
        Show("launchAd", "launchAd", false);
    } else {
        if (Ads_freePop) Raise(_crosspromoevent, "_crosspromoevent");
        LoadInterstitialButtonClicked();
    }
    ++launchadcounter;
}

void AdsManager_Mediation::ShowInterstitialExit() {
    if (!DedicatedMayShow()) return;
    if (network_->IsInterstitialReady() && Ads_At_exit) Show("exitAd", "exitAd", true);
    else LoadInterstitialButtonClicked();
}

void AdsManager_Mediation::ShowInterstitial() {
    // Counted before any check, so wins while offline count too. With the defaults, win 1 only
    // asks for a load; win 2 shows if the level is 2 or higher and an ad is ready. If win 2 comes
    // on level 1 the count stays, and win 3 on level 2 passes with 3 >= 2.
    ++Counter;
    if (!DedicatedMayShow()) return;
    if (network_->IsInterstitialReady() && Counter >= Ad_LevelWin_Counter && Ads_At_LevelWin && LevelNumber() >= Ad_StartLevel)
        Show("", "atWin", true);
    else LoadInterstitialButtonClicked();
}

void AdsManager_Mediation::ShowInterstitial2() {
    ++failCounter;
    // As with wins, the replay is already counted when this gate stops the request.
    if (!DedicatedMayShow()) return;
    if (network_->IsInterstitialReady() && failCounter >= Ad_LevelFail_Counter && Ads_At_LevelFail &&
        LevelNumber() >= Ad_StartLevel2)
        Show("", "atFail", true);
    else LoadInterstitialButtonClicked();
}

void AdsManager_Mediation::ShowCommonInterstitial(const std::string& place) {
    // A bought "remove ads" covers the placements too.
    if (RemoveAdsBought() || !network_) return;
    // The connection is not checked here, so an offline player gets no notice from a placement.
    if (!network_->IsInterstitialReady()) {
        LoadInterstitialButtonClicked();
        return;
    }
    // The place name goes to analytics only; the network receives the empty, default placement.
    Show("", place.c_str(), true);
}

// The overlay goes up before the network call, which may throw; the catch then takes it down at
// once and reports the exception. The analytics line follows the call, so a throw skips it, but it
// records a request rather than a display: the network can still refuse and report the ad as
// ended.
void AdsManager_Mediation::Show(const char* placement, const char* eventValue, bool withOverlay) {
    // Any interstitial that gets this far, placements included, restarts the count of wins.
    Counter = 0;
    try {
        if (withOverlay) ShowOverlay();
        network_->ShowInterstitial(placement);
        AnalyticsService::Get().LogInterstitial(eventValue);
    } catch (const std::exception& ex) {
        HideOverlay();
        ReportCaught(ex);
    }
    Int_requestState = RequestState::fail;
}

// Runs when the network reports the ad as open. Over the splash scene it also moves the game on to
// the menu. The stored count survives restarts, so 4 becomes 5 and 5 is sent as the user property.
// The next interstitial is ordered here, not when this one closes.
void AdsManager_Mediation::InterstitialAdShowSucceededEvent() {
    if (world().activeSceneIndex() == kSplashScene) world().LoadScene(kMenuScene);
    HideOverlay();
    AnalyticsService::Get().LogFirebaseEvent("InterstitialShown", "AdSuccess", RewardTypeName(_rewardtypenow));
    gf::Preferences& prefs = gf::Preferences::Instance();
    const int shown = prefs.GetInt(kAdFrequencyKey, 0) + 1;
    prefs.SetInt(kAdFrequencyKey, shown);
    AnalyticsService::Get().SetUserProperty("AdFrequency", std::to_string(shown));
    LoadInterstitialButtonClicked();
}

void AdsManager_Mediation::ShowOverlay() {
    if (!adloadimg) return;
    adloadimg->SetActive(true);
    // Never left covering the game, whatever the network reports.
    overlayTimeout_.Stop();
    // The Ref is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would live in this temporary lambda, which is gone by the time the wait
    // ends.
    overlayTimeout_ = StartSequence([](gf::Ref<AdsManager_Mediation> self) -> gf::Sequence {
        co_await gf::WaitRealtime(kOverlayLongest);
        if (self) self->HideOverlay();
    }(gf::Ref<AdsManager_Mediation>(this)));
}

// Reached from the shown and ended notifications, a failed show and the timeout, in whichever
// order they come; the activeSelf test makes a repeated call harmless.
void AdsManager_Mediation::HideOverlay() {
    overlayTimeout_.Stop();
    if (adloadimg && adloadimg->activeSelf()) adloadimg->SetActive(false);
}

// ---- rewarded videos

void AdsManager_Mediation::ShowRewardedVideo() {
    // Being offline or having no video ready ends the request silently, so callers that want to
    // tell the player should ask RewardedVideoReady first.
    if (!Reachable()) return;
    try {
        if (network_->IsRewardedVideoAvailable()) network_->ShowRewardedVideo();
    } catch (const std::exception& ex) {
        ReportCaught(ex);
    }
}

// The reward type is read when the video has ended, not when it began, so the caller's choice must
// stand until then.
void AdsManager_Mediation::OnReward() {
    SetRewardOnEditor();
    AnalyticsService::Get().LogFirebaseEvent("RewardVideoSuccess", "AdSuccess", RewardTypeName(_rewardtypenow));
}

void AdsManager_Mediation::SetRewardOnEditor() {
    // Recorded before the channels are raised, so listeners run with the payment already noted.
    RecordPaid(_rewardtypenow);
    AdsRewardChannels{reviveEvent, freecoinsEvent, coinrewardInfo, DRewardEvent, DDRewardEvent}.Raise(_rewardtypenow);
    // Counts this object's paid videos from zero, so the third one logs 3.
    ++rewardVideoCount;
    AnalyticsService::Get().LogFirebaseEvent2("reward_video", "success", rewardVideoCount);
}

void AdsManager_Mediation::ReportCaught(const std::exception& ex) { AnalyticsService::Get().SendCustomException(ex); }

}  // namespace glassfire
