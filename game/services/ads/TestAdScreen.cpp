/*
 * Runs one full-screen test ad at a time: Cover saves the game's time scale, stops the game and
 * captures the keys, OnUpdate counts unscaled seconds, and Uncover undoes all of that. An ad ends
 * through CloseInterstitial, CloseVideo or the video's full length in OnUpdate, and the owner
 * hears of it through a callback, if one is set. The banner stands apart and only switches its
 * object. References to scene objects may be empty; that piece is then skipped.
 */
#include "game/services/ads/TestAdScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace glassfire {
namespace {

void SetShown(const gf::Ref<gf::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const gf::Ref<gf::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void TestAdScreen::Reflect(gf::TypeBuilder<TestAdScreen>& t) {
    t.Field("banner", &TestAdScreen::banner)
        .Field("interstitial", &TestAdScreen::interstitial)
        .Field("placementLabel", &TestAdScreen::placementLabel)
        .Field("closeHint", &TestAdScreen::closeHint)
        .Field("interstitialClose", &TestAdScreen::interstitialClose)
        .Field("video", &TestAdScreen::video)
        .Field("videoProgress", &TestAdScreen::videoProgress)
        .Field("videoLabel", &TestAdScreen::videoLabel)
        .Op("CloseInterstitial", &TestAdScreen::CloseInterstitial)
        .Op("CloseVideo", &TestAdScreen::CloseVideo);
}

void TestAdScreen::SetBannerShown(bool shown) { SetShown(banner, shown); }

void TestAdScreen::ShowInterstitial(const std::string& placement) {
    Cover(Showing::Interstitial);
    SetText(placementLabel, placement.empty() ? "default placement" : "placement: " + placement);
    SetShown(interstitialClose, false);
    SetShown(interstitial, true);
}

void TestAdScreen::ShowVideo() {
    Cover(Showing::Video);
    if (videoProgress) videoProgress->SetFillAmount(0.0f);
    SetShown(video, true);
}

void TestAdScreen::Cover(Showing what) {
    // Saved only when no ad shows: if a video opens over an interstitial, the scale is already 0,
    // and saving that would leave the game stopped after Uncover.
    if (showing_ == Showing::None) scaleBefore_ = world().time().timeScale;
    showing_ = what;
    elapsed_ = 0.0f;
    world().time().timeScale = 0.0f;
    gf::input::CaptureKeys(true);
}

void TestAdScreen::Uncover() {
    showing_ = Showing::None;
    SetShown(interstitial, false);
    SetShown(video, false);
    world().time().timeScale = scaleBefore_;
    gf::input::CaptureKeys(false);
}

void TestAdScreen::OnUpdate() {
    if (showing_ == Showing::None) return;
    world().time().timeScale = 0.0f;  // held: the game may set it meanwhile
    elapsed_ += world().time().unscaledDeltaTime;
    // The back key does what the close button does, and only when it shows.
    const bool back = gf::input::CapturedKeyDown("escape");
    if (showing_ == Showing::Interstitial) {
        const bool closable = elapsed_ >= kInterstitialLock;
        if (closable && back) {
            CloseInterstitial();
            return;
        }
        SetShown(interstitialClose, closable);
        // Rounded up: after 0.5 s, 2 - 0.5 = 1.5 reads "Close in 2".
        SetText(closeHint, closable ? "" : fmt::format("Close in {}", int(std::ceil(kInterstitialLock - elapsed_))));
        return;
    }
    if (back) {
        CloseVideo();
        return;
    }
    if (videoProgress) videoProgress->SetFillAmount(elapsed_ / kVideoLength);
    // The last frame can overshoot 5 s, so the rest is held at 0; after 3.2 s, the 1.8 left reads
    // "Reward in 2 s".
    SetText(videoLabel, fmt::format("Reward in {} s", int(std::ceil(std::max(0.0f, kVideoLength - elapsed_)))));
    if (elapsed_ < kVideoLength) return;
    // Uncover comes before the callback, so a callback that opens another ad saves the game's own
    // scale and does not have its ad taken down again.
    Uncover();
    if (videoEnded) videoEnded(true);
}

// The key capture is held by gf::input, not by this object, so a screen destroyed during an ad has
// to give it back.
void TestAdScreen::OnDestroy() {
    if (showing_ != Showing::None) gf::input::CaptureKeys(false);
}

void TestAdScreen::CloseInterstitial() {
    if (showing_ != Showing::Interstitial || elapsed_ < kInterstitialLock) return;
    Uncover();
    if (interstitialClosed) interstitialClosed();
}

void TestAdScreen::CloseVideo() {
    if (showing_ != Showing::Video) return;
    gf::log::Info("test ads: the video was closed after {:.1f} s of {:.0f}; no reward", elapsed_, kVideoLength);
    Uncover();
    if (videoEnded) videoEnded(false);
}

}  // namespace glassfire
