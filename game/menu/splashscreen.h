#pragma once
// The splash countdown: fills countdownImage over the ads manager's Ads_launchtime
// seconds while the launch interstitial loads, then loads the menu. An interstitial that
// is ready earlier ends the wait at once: the countdown hides, the launch interstitial
// is asked for and the menu loads.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"

namespace glassfire {

class spashscreen : public gf::Component {
public:
    gf::Ref<gf::Image> countdownImage;  // its fill amount shows the countdown
    gf::Ref<gf::GameObject> txt;        // shown with the countdown, hidden with it

    static void Reflect(gf::TypeBuilder<spashscreen>& t);

protected:
    void OnStart() override;

private:
    gf::Sequence Countdown();
    void HideCountdown();

    float duration = 7.0f;  // seconds, taken from the ads manager when the countdown starts
    gf::SequenceHandle countdown_;
};

}  // namespace glassfire
