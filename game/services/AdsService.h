#pragma once
// The ads manager as the rest of the game sees it: the placements it is asked to show,
// the rewarded video, and the switches and rate-us settings that callers read before
// they ask. The live manager offers itself with Provide when it is created; until then
// (and in runs without one) Get answers with a null manager that shows nothing, has no
// video ready and so pays nothing.
//
// Callers that skip the call when no manager exists use Live(); callers that expect the
// manager to exist use Get().
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace glassfire {

// What the next completed rewarded video pays.
enum class rewardtype : std::int32_t {
    freecoins = 0,
    revivegame = 1,
    DoubleReward = 2,
    DoubleDailyReward = 3,
    None = 4,
};

// The enumerator's own text ("revivegame"); "?" outside the enumeration.
const char* RewardTypeName(rewardtype type);

class AdsService {
public:
    virtual ~AdsService() = default;

    // Defaults until the remote configuration overwrites them.
    bool Ad_at_pause = false;    // interstitial when the level is paused
    bool Ad_at_revive = false;   // interstitial when the revive offer opens
    bool Ad_at_nextbtn = false;  // interstitial when the next level is chosen
    bool Ad_at_Settings = false;      // menu placements: interstitial when the screen opens
    bool Ad_at_controls = false;
    bool Ad_at_playbtn = false;
    bool Ad_at_levelBtn = false;
    bool Ad_at_gunselection = false;
    bool Ad_at_store = false;
    bool DoubleReward_at_end = true;  // the win screen offers the double-reward video
    bool rateusActive = false;   // the rate-us prompt may open after a win
    std::int32_t Ads_launchtime = 7;  // seconds the splash waits for the launch interstitial
    std::int32_t days_counter = 1;  // days of the year since "firstday" before it may
    std::int32_t rateatlevel = 5;   // first level number at which it may
    std::int32_t rateCounter = 5;   // after that, every level number divisible by this
    rewardtype _rewardtypenow = rewardtype::freecoins;  // set by the caller before a video
    gf::Ref<gf::GameObject> adloadimg;  // full-screen overlay shown while an interstitial opens

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // A named placement; the caller has tested its switch.
    virtual void ShowCommonInterstitial(const std::string& place) = 0;
    virtual void ShowInterstitial() = 0;      // a level won
    virtual void ShowInterstitial2() = 0;     // a level played again
    virtual void ShowInterstitialExit() = 0;  // a level left for the menu
    virtual void showLaunchInt() = 0;         // the menu opened: the launch interstitial
    // Pays _rewardtypenow on its reward channel once the video was watched to its end.
    virtual void ShowRewardedVideo() = 0;
    // An interstitial has loaded and can be shown now (the splash waits for one).
    virtual bool InterstitialReady() const { return false; }
    // A rewarded video has loaded and can be shown now (the daily reward's double offer).
    virtual bool RewardedVideoReady() const { return false; }
    // True once after a rewarded video was watched to its end and paid `type`; the claim
    // that doubles a daily reward asks this, so a video closed early doubles nothing.
    bool TakePaidReward(rewardtype type);

    static AdsService* Live();
    static AdsService& Get();
    // owner: the scene object whose deletion ends the service (nullptr: until Withdraw).
    static void Provide(AdsService* service, const gf::Object* owner = nullptr);
    static void Withdraw(const AdsService* service);

    // Adds the fields above to the reflected type of a concrete manager T, under their
    // own names, so that scenes and the remote configuration reach them.
    template <class T>
    static void ReflectFields(gf::TypeBuilder<T>& t);

protected:
    // A video ran to its end and paid `type`.
    void RecordPaid(rewardtype type) { paid_ = type; }

private:
    rewardtype paid_ = rewardtype::None;
};

// The manager used when no live one exists.
class NullAdsService final : public AdsService {
public:
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowCommonInterstitial(const std::string&) override {}
    void ShowInterstitial() override {}
    void ShowInterstitial2() override {}
    void ShowInterstitialExit() override {}
    void showLaunchInt() override {}
    void ShowRewardedVideo() override;
};

template <class T>
void AdsService::ReflectFields(gf::TypeBuilder<T>& t) {
    t.Field("Ad_at_pause", static_cast<bool T::*>(&AdsService::Ad_at_pause))
        .Field("Ad_at_revive", static_cast<bool T::*>(&AdsService::Ad_at_revive))
        .Field("Ad_at_nextbtn", static_cast<bool T::*>(&AdsService::Ad_at_nextbtn))
        .Field("Ad_at_Settings", static_cast<bool T::*>(&AdsService::Ad_at_Settings))
        .Field("Ad_at_controls", static_cast<bool T::*>(&AdsService::Ad_at_controls))
        .Field("Ad_at_playbtn", static_cast<bool T::*>(&AdsService::Ad_at_playbtn))
        .Field("Ad_at_levelBtn", static_cast<bool T::*>(&AdsService::Ad_at_levelBtn))
        .Field("Ad_at_gunselection", static_cast<bool T::*>(&AdsService::Ad_at_gunselection))
        .Field("Ad_at_store", static_cast<bool T::*>(&AdsService::Ad_at_store))
        .Field("DoubleReward_at_end", static_cast<bool T::*>(&AdsService::DoubleReward_at_end))
        .Field("rateusActive", static_cast<bool T::*>(&AdsService::rateusActive))
        .Field("Ads_launchtime", static_cast<std::int32_t T::*>(&AdsService::Ads_launchtime))
        .Field("days_counter", static_cast<std::int32_t T::*>(&AdsService::days_counter))
        .Field("rateatlevel", static_cast<std::int32_t T::*>(&AdsService::rateatlevel))
        .Field("rateCounter", static_cast<std::int32_t T::*>(&AdsService::rateCounter))
        .Field("_rewardtypenow", static_cast<rewardtype T::*>(&AdsService::_rewardtypenow))
        .Field("adloadimg", static_cast<gf::Ref<gf::GameObject> T::*>(&AdsService::adloadimg));
}

}  // namespace glassfire
