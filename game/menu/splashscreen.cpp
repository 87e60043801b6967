/*
 * Holds the splash until an interstitial is ready or the countdown has run out, then loads the
 * menu scene. OnStart launches Countdown as a sequence that makes one pass of its loop per frame.
 * Each pass tests for the end of the countdown, then for an early ad, and otherwise advances the
 * fill image.
 */
#include "game/menu/splashscreen.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/services/AdsService.h"

namespace glassfire {
namespace {
constexpr int kMenuScene = 1;
constexpr const char* kLaunchPlacement = "Launchad";
}  // namespace

void spashscreen::Reflect(gf::TypeBuilder<spashscreen>& t) {
    t.Field("countdownImage", &spashscreen::countdownImage).Field("txt", &spashscreen::txt);
}

void spashscreen::OnStart() {
    // An earlier countdown left running would load the menu a second time.
    countdown_.Stop();
    countdown_ = StartSequence(Countdown());
}

void spashscreen::HideCountdown() {
    if (countdownImage) countdownImage->gameObject().SetActive(false);
    if (txt) txt->SetActive(false);
}

gf::Sequence spashscreen::Countdown() {
    AdsService& ads = AdsService::Get();
    duration = static_cast<float>(ads.Ads_launchtime);
    if (duration <= 0.0f) {
        // A broken remote value must not keep the player on the splash.
        gf::log::Warn("{}: Ads_launchtime is {} s; the menu loads without a countdown", gameObject().path(), ads.Ads_launchtime);
        duration = 0.0f;
    }
    if (!countdownImage) gf::log::Error("{}: spashscreen.countdownImage is not set; the countdown is not shown", gameObject().path());

    // Starting at 2 meets the end test on the first pass, so the division by a zero duration is
    // never reached.
    float progress = duration > 0.0f ? 0.0f : 2.0f;  // 0 to 1 over the countdown
    for (;;) {
        // Asked again each frame: the ads manager may be replaced while we wait.
        AdsService& current = AdsService::Get();
        const bool ready = current.InterstitialReady();
        // Tested before the early exit, so an ad that becomes ready on the last pass is shown
        // under kLaunchPlacement, not through showLaunchInt.
        if (progress > 1.0f) {
            if (ready) {
                HideCountdown();
                current.ShowCommonInterstitial(kLaunchPlacement);
            }
            world().LoadScene(kMenuScene);
            co_return;
        }
        if (ready) {
            HideCountdown();
            current.showLaunchInt();
            world().LoadScene(kMenuScene);
            co_return;
        }
        if (countdownImage) countdownImage->SetFillAmount(progress);
        // With a duration of 7 s, a frame of 0.07 s adds 0.01.
        progress += world().time().deltaTime / duration;
        co_await gf::NextFrame();
    }
}

}  // namespace glassfire
