/*
 * Imitates an ad network with timers and a screen drawn in the game. Each kind of ad has a Load
 * that Start sets going and OnFrame completes once its delay has passed; showing an interstitial
 * or video uses the load up, and closing it starts the next. Results go back to the listener
 * through the dispatcher given to EnableClientCallbacks.
 */
#include "game/services/ads/TestAdNetwork.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "game/services/DeviceService.h"

namespace glassfire {

// The match is exact and case-sensitive; other text, the empty string included, gives nullopt.
std::optional<TestAdMode> ParseTestAdMode(const std::string& text) {
    if (text == "test") return TestAdMode::Fill;
    if (text == "off") return TestAdMode::NoFill;
    if (text == "offline") return TestAdMode::Offline;
    return std::nullopt;
}

void TestAdNetwork::Init(const std::string& appKey) {
    gf::log::Info("test ads: started for application key {}", appKey);
    // Only the video loads by itself; banner and interstitial wait for their Load calls.
    Start(video_, "rewarded video");
}

void TestAdNetwork::ValidateIntegration() {
    if (!world_.TemplateJson(kTemplate)) gf::log::Error("test ads: the template {} is missing; no ad can be drawn", kTemplate);
}

bool TestAdNetwork::NetworkReachable() { return mode_ != TestAdMode::Offline && DeviceService::Get().InternetReachable(); }

// A load already running or ready is left alone, so repeated requests neither restart the delay
// nor stack up. In the other modes nothing is scheduled, and only the first refusal of any kind is
// logged.
void TestAdNetwork::Start(Load& load, const char* what) {
    if (load.ready || load.due >= 0.0) return;
    if (mode_ != TestAdMode::Fill) {
        if (!reportedNoFill_) gf::log::Info("test ads: no fill ({} and every later request)", what);
        reportedNoFill_ = true;
        return;
    }
    load.due = world_.time().unscaledClock + kLoadDelay;
}

void TestAdNetwork::Advance(Load& load) {
    if (load.due < 0.0 || world_.time().unscaledClock < load.due) return;
    // A negative due time means no load is running, which lets Start accept a request again after
    // the ad is used.
    load.due = -1.0;
    load.ready = true;
}

void TestAdNetwork::Notify(std::function<void()> AdNotifications::*which) {
    const std::function<void()>& handler = notify_.*which;
    if (!handler) return;
    // Posted rather than called, because the listener may load a scene or request the next ad,
    // which should not happen in the middle of a show call.
    if (dispatcher_) dispatcher_->Post(handler);
    else gf::log::Warn("test ads: client callbacks are off; a notification is dropped");
}

void TestAdNetwork::OnFrame() {
    // Comparing with the state before Advance announces each banner load once, not on every frame
    // it stays ready.
    const bool bannerWasReady = banner_.ready;
    Advance(banner_);
    Advance(interstitial_);
    Advance(video_);
    if (banner_.ready && !bannerWasReady) {
        Notify(&AdNotifications::bannerLoaded);
        UpdateBanner();
    }
}

// Builds the ad screen on first need and keeps it across scene loads. screen_ is set only after
// success, so a failed attempt is tried again on the next call.
TestAdScreen* TestAdNetwork::Screen() {
    if (screen_) return screen_.get();
    gf::GameObject* copy = world_.Instantiate(gf::Prefab{kTemplate, {}});
    TestAdScreen* screen = copy ? copy->GetComponent<TestAdScreen>() : nullptr;
    if (!screen) {
        gf::log::Error("test ads: the template {} has no TestAdScreen; no ad can be drawn", kTemplate);
        return nullptr;
    }
    world_.DontDestroyOnLoad(copy);
    screen->interstitialClosed = [this] {
        Notify(&AdNotifications::interstitialEnded);
        // Does nothing if the listener already requested the next interstitial when this one was
        // shown.
        Start(interstitial_, "interstitial");
    };
    screen->videoEnded = [this](bool completed) {
        // A video closed early pays nothing, yet the next one still loads.
        if (completed) Notify(&AdNotifications::rewarded);
        Start(video_, "rewarded video");
    };
    screen_ = screen;
    return screen;
}

// ---- banner

void TestAdNetwork::LoadBanner() { Start(banner_, "banner"); }

void TestAdNetwork::DisplayBanner() {
    bannerWanted_ = true;
    UpdateBanner();
}

void TestAdNetwork::HideBanner() {
    bannerWanted_ = false;
    UpdateBanner();
}

void TestAdNetwork::DestroyBanner() {
    // Drops a pending or finished load, so LoadBanner must run again before a banner can show.
    banner_ = {};
    bannerWanted_ = false;
    if (screen_) screen_->SetBannerShown(false);
}

// The banner needs both the wish and a finished load, in either order, so this runs after a change
// to either one.
void TestAdNetwork::UpdateBanner() {
    const bool shown = bannerWanted_ && banner_.ready;
    if (!shown && !screen_) return;  // nothing drawn yet, nothing to hide
    if (TestAdScreen* screen = Screen()) screen->SetBannerShown(shown);
}

// ---- full-screen ads

void TestAdNetwork::LoadInterstitial() { Start(interstitial_, "interstitial"); }

void TestAdNetwork::ShowInterstitial(const std::string& placement) {
    // The screen is built only for an ad that is ready. A refusal still reports the end, which
    // lets the manager remove its loading overlay.
    TestAdScreen* screen = interstitial_.ready ? Screen() : nullptr;
    if (!screen || screen->showingFullScreen()) {
        gf::log::Warn("test ads: the interstitial for '{}' cannot show now", placement);
        Notify(&AdNotifications::interstitialEnded);
        return;
    }
    interstitial_.ready = false;
    screen->ShowInterstitial(placement);
    Notify(&AdNotifications::interstitialShown);
}

void TestAdNetwork::ShowRewardedVideo() {
    TestAdScreen* screen = video_.ready ? Screen() : nullptr;
    if (!screen || screen->showingFullScreen()) {
        gf::log::Warn("test ads: no rewarded video can show now");
        return;
    }
    // Cleared before the video plays, since Start ignores requests while ready is set.
    video_.ready = false;
    screen->ShowVideo();
}

void TestAdNetwork::OnApplicationPause(bool paused) {
    gf::log::Info("test ads: application {}", paused ? "paused" : "resumed");
}

}  // namespace glassfire
