#pragma once
// What the desktop test network draws (the template "TestAds", made by frontgen): a
// bottom banner strip marked as a test ad, an interstitial that covers the screen and
// can be closed after kInterstitialLock seconds, and a rewarded video that plays for
// kVideoLength seconds with a progress bar. While either full-screen ad shows, it takes
// every pointer and key (the back key does what its close button does) and holds the
// game's time scale at 0; the scale it found comes back when the ad closes. Times are real seconds, so the ads run while the game stands.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace glassfire {

class TestAdScreen : public gf::Component {
public:
    static constexpr float kInterstitialLock = 2.0f;  // real seconds before it can be closed
    static constexpr float kVideoLength = 5.0f;       // real seconds to the reward

    gf::Ref<gf::GameObject> banner;
    gf::Ref<gf::GameObject> interstitial;
    gf::Ref<gf::Text> placementLabel;   // which placement asked
    gf::Ref<gf::Text> closeHint;        // "Close in 2" until it can be closed
    gf::Ref<gf::GameObject> interstitialClose;
    gf::Ref<gf::GameObject> video;
    gf::Ref<gf::Image> videoProgress;   // horizontal fill, 0 to 1 over the video
    gf::Ref<gf::Text> videoLabel;       // seconds left to the reward

    std::function<void()> interstitialClosed;
    std::function<void(bool completed)> videoEnded;  // completed: ran to its end

    void SetBannerShown(bool shown);
    void ShowInterstitial(const std::string& placement);
    void ShowVideo();
    bool showingFullScreen() const { return showing_ != Showing::None; }

    // Button actions.
    void CloseInterstitial();
    void CloseVideo();

    static void Reflect(gf::TypeBuilder<TestAdScreen>& t);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    enum class Showing { None, Interstitial, Video };
    void Cover(Showing what);
    void Uncover();

    Showing showing_ = Showing::None;
    float elapsed_ = 0.0f;         // real seconds the full-screen ad has shown
    float scaleBefore_ = 1.0f;     // the game's time scale when the ad opened
};

}  // namespace glassfire
