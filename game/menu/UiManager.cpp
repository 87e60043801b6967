/*
 * Runs the menu's start-up, its stack of open screens, its settings and the small actions bound to
 * buttons. Slider and control settings go to the mixer or the pictures where they have one, then
 * into DataManager's BigData; KeepSetting marks a change and OnLateUpdate writes it. Openers hide
 * the main menu and push a list, which PopRange hides again before it restores the menu. The same
 * handlers serve start-up and the player, so OnStart clears settingsChanged_ only after it has
 * filled the controls from the record. The helpers at the end log a missing reference and let the
 * caller carry on.
 */
#include "game/menu/UiManager.h"

#include <fmt/format.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SfxManager.h"
#include "game/save/Coins.h"
#include "game/save/DataManager.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/DeviceService.h"
#include "game/services/GamesService.h"
#include "game/services/Purchases.h"
#include "game/state/GameEvent.h"

namespace glassfire {
namespace {

// A missing key reads as 0, which means no agreement yet; OnAgreeBtn writes 1.
constexpr const char* kFirstVisitKey = "FirstVisit";
constexpr double kConsentDelay = 2.5;  // seconds after the first frame on a first visit
constexpr double kCoverDelay = 2.0;    // seconds before the splash and store covers lift
constexpr int kFreeCoins = 500;        // paid by a watched free-coins video

}  // namespace

// Static, so it outlasts the controller across menu loads: false until OnStart first takes the
// normal path, true from then on.
bool UiManager::_isfirstopen = false;

void UiManager::OnCreate() {
    mainstack.clear();
    AdsService::Get().showLaunchInt();
}

void UiManager::OnStart() {
    AdsService& ads = AdsService::Get();
    if (ads.adloadimg && ads.adloadimg->activeSelf()) ads.adloadimg->SetActive(false);

    if (loginicon) loginicon->sprite = googleplaygamesActive;
    if (GamesService::Get().IsAuthenticated()) signOutText();
    else signInText();

    // Purchases finished while this menu is loaded are paid here.
    PurchaseService::Get().SetCompletion([self = gf::Ref<UiManager>(this)](int code) {
        // The Ref is tested at each completion, so a code that arrives once it no longer resolves
        // is not passed on.
        if (self) self->onIapSucess(code);
    }, &gameObject());

    if (DataManager* store = Store("first frame")) {
        const AllLevelInfo& record = store->BigData;
        ApplySoundVolume(Mixer(), SoundGroup::Music, record.musicValue);
        if (MusicSlider) {
            // Set without notifying, then read back through the handler: if the slider stops at
            // -40 and the record holds -60, mixer and record both end at -40.
            MusicSlider->SetValueWithoutNotify(record.musicValue);
            OnMusicChanged(MusicSlider.get());  // a stored value outside the range comes back clamped
        }
        ApplySoundVolume(Mixer(), SoundGroup::Sfx, record.sfxValue);
        if (SFXSlider) {
            SFXSlider->SetValueWithoutNotify(record.sfxValue);
            OnSfxChanged(SFXSlider.get());
        }
        if (senSlider) senSlider->SetValueWithoutNotify(record.sensitivity);
        ShowSoundToggles();
        OncontrolChanged(record.controlType);
        settingsChanged_ = false;  // not the player's change: a clamped volume waits for the next save
        // The argument is the distance from the gun now shown, not an index: with gun 3 equipped
        // and GunSelectcount at 1 it is 2.
        OnGunsNextPrevious(record.selectedGun - GunSelectcount);
    }

    if (!levelsPopped) {
        StartLayout();
        levelsPopped = true;
    }

    if (gf::Preferences::Instance().GetInt(kFirstVisitKey, 0) == 0) {
        // The delayed calls name their method in a string, which the compiler does not check; a
        // rename must change it too.
        Invoke("PermissionScreenCheck", kConsentDelay);
        return;  // the main menu waits for the player's agreement
    }
    SetShown(MainScreen, true, "MainScreen");
    if (_isfirstopen) {
        Invoke("onHome", kCoverDelay);
    } else {
        // Not reached on the consent path, so the splash is still lifted on the next normal start
        // of the menu.
        _isfirstopen = true;
        Invoke("SplashtoHome", kCoverDelay);
    }
}

void UiManager::OnUpdate() {
    if (gf::input::GetKeyDown("escape")) PopRange();
}

void UiManager::OnLateUpdate() {
    if (!settingsChanged_) return;
    // Cleared before the save, so a change made while saving is kept for the next late tick.
    settingsChanged_ = false;
    SaveAndUpload();
}

// ---- screen stack

void UiManager::PushRange(const std::vector<Screen>& screens) {
    for (const Screen& screen : screens) SetShown(screen, true, "a pushed screen");
    // One entry per call, so a single back step hides the whole list: pushing two screens adds 1
    // to the depth.
    mainstack.push_back(screens);
}

void UiManager::PushScreen(gf::GameObject* screen) {
    if (!screen) {
        gf::log::Error("{}: UiManager.PushRange was given no screen; nothing opened", gameObject().path());
        return;
    }
    PushRange({Screen(screen)});
}

// Restores the main menu around PopRange2, even if other lists remain on the stack. With an empty
// stack it returns at once, so escape on the main menu neither clicks nor asks for a banner.
void UiManager::PopRange() {
    if (mainstack.empty()) return;
    PopRange2();
    SetShown(MainScreen, true, "MainScreen");
    AdsService::Get().ShowBanner();
    SetShown(Bottle3DonScreen, true, "Bottle3DonScreen");
    SetShown(Background, true, "Background");
    if (_pointLight) {
        _pointLight->SetEnabled(false);
        _pointLight->intensity = 0.0f;
    }
    if (_vignete) _vignete->SetEnabled(false);
}

void UiManager::PopRange2() {
    if (mainstack.empty()) return;
    Click();
    // Moved out and popped first, so the stack no longer holds these screens while they are being
    // deactivated.
    const std::vector<Screen> top = std::move(mainstack.back());
    mainstack.pop_back();
    for (const Screen& screen : top) SetShown(screen, false, "a popped screen");
}

// ---- openers and settings

void UiManager::OnSettingsOpen() {
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_Settings) ads.ShowCommonInterstitial("settings");
    Funnel("settingsBtn");
    ads.HideBanner();
    Click();
    SetShown(MainScreen, false, "MainScreen");
    SetShown(Bottle3DonScreen, false, "Bottle3DonScreen");
    PushRange({SettingsScreen});
    ads.HideBanner();  // the interstitial may have brought it back
}

void UiManager::OnControlsOpen() {
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_controls) ads.ShowCommonInterstitial("controls");
    Funnel("controlsBtn");
    Click();
    SetShown(MainScreen, false, "MainScreen");
    SetShown(Bottle3DonScreen, false, "Bottle3DonScreen");
    PushRange({ControlsScreen});
}

void UiManager::OnMusicChanged(gf::Slider* slider) {
    if (!slider) {
        gf::log::Error("{}: UiManager.OnMusicChanged without a slider; music volume unchanged", gameObject().path());
        return;
    }
    // Slider values are mixer decibels; handed over unchanged.
    ApplySoundVolume(Mixer(), SoundGroup::Music, slider->value());
    if (DataManager* store = Store("OnMusicChanged")) KeepSetting(store->BigData.musicValue, slider->value());
}

void UiManager::OnSfxChanged(gf::Slider* slider) {
    if (!slider) {
        gf::log::Error("{}: UiManager.OnSfxChanged without a slider; effects volume unchanged", gameObject().path());
        return;
    }
    ApplySoundVolume(Mixer(), SoundGroup::Sfx, slider->value());
    if (DataManager* store = Store("OnSfxChanged")) KeepSetting(store->BigData.sfxValue, slider->value());
}

void UiManager::OnSensitivityChanged(gf::Slider* slider) {
    if (!slider) {
        gf::log::Error("{}: UiManager.OnSensitivityChanged without a slider; sensitivity unchanged", gameObject().path());
        return;
    }
    const float value = slider->value();
    if (DataManager* store = Store("OnSensitivityChanged")) KeepSetting(store->BigData.sensitivity, value);
    Funnel(fmt::format("Sensitivity_{}", value));  // shortest text: 2, 1.5
}

// Shows the picture and mark whose index equals n and hides the others, then keeps n. OnStart
// calls it too, so the control event is also sent at each start-up that has a store.
void UiManager::OncontrolChanged(int n) {
    for (std::size_t i = 0; i < _controlsImg.size(); ++i) SetShown(_controlsImg[i], int(i) == n, "_controlsImg");
    for (std::size_t i = 0; i < _controlsMark.size(); ++i) SetShown(_controlsMark[i], int(i) == n, "_controlsMark");
    if (DataManager* store = Store("OncontrolChanged")) KeepSetting(store->BigData.controlType, std::int32_t(n));
    Funnel(fmt::format("control_{}", n));
}

void UiManager::MusicBtn(gf::GameObject* obj) {
    ToggleSound(SoundGroup::Music, obj);
    Funnel("MusicBtn");
}

void UiManager::SfxBtn(gf::GameObject* obj) {
    ToggleSound(SoundGroup::Sfx, obj);
    Funnel("Sfxbtn");
}

// The saved toggle is the truth; the picture follows it.
void UiManager::ToggleSound(SoundGroup group, gf::GameObject* icon) {
    // The new state comes from the saved toggle, not from the picture, so an icon out of step is
    // corrected by the next press.
    const bool on = !SoundOn(group);
    SetSoundOn(Mixer(), group, on);
    if (icon) icon->SetActive(on);
    else gf::log::Error("{}: UiManager: a sound toggle without its picture; the sound is {} all the same",
                        gameObject().path(), on ? "on" : "off");
}

void UiManager::ShowSoundToggles() {
    SetShown(musicOnIcon, SoundOn(SoundGroup::Music), "musicOnIcon");
    SetShown(sfxOnIcon, SoundOn(SoundGroup::Sfx), "sfxOnIcon");
}

// Writes only a real difference, so setting a slider to its present value causes no save. T is
// deduced from both arguments, which must therefore have the same type, hence the int32_t cast in
// OncontrolChanged. The definition sits in this source file, so others cannot instantiate it.
template <class T>
void UiManager::KeepSetting(T& field, T value) {
    if (field == value) return;
    field = value;
    settingsChanged_ = true;
}

// ---- coins, videos, sign-in, small actions

void UiManager::UpdateCoins() {
    if (DataManager* store = Store("UpdateCoins")) SetLabel(coinsTxt, std::to_string(store->BigData.coins), "coinsTxt");
}

void UiManager::rewardfreecoins() {
    // Saved at once: coins a video paid must survive a quit.
    if (DataManager* store = Store("rewardfreecoins")) {
        AddCoins(store->BigData, kFreeCoins);
        // Saved directly rather than through settingsChanged_, which would wait for the late tick.
        store->SaveData();
    }
    UpdateCoins();
}

void UiManager::callfreecoinsRVideo() {
    AdsService& ads = AdsService::Get();
    // The reward type is set before the video is asked for, as the request itself carries no
    // argument to tell one reward from another.
    ads._rewardtypenow = rewardtype::freecoins;
    ads.ShowRewardedVideo();
}

void UiManager::callDayDoubleRVideo() {
    AdsService& ads = AdsService::Get();
    ads._rewardtypenow = rewardtype::DoubleDailyReward;
    ads.ShowRewardedVideo();
}

// The label names what the button offers.
void UiManager::signInText() { SetLabel(logintext, "Signin", "logintext"); }
void UiManager::signOutText() { SetLabel(logintext, "Signout", "logintext"); }

void UiManager::LeaderboardLogin() {
    if (LeaderboardEvent) LeaderboardEvent->Raise();
    else gf::log::Error("{}: UiManager.LeaderboardEvent is not set; no sign-in asked", gameObject().path());
}

void UiManager::PermissionScreenCheck() { SetShown(PermissionScreen, true, "PermissionScreen"); }

// Does at once what OnStart left undone on a first visit: shows the main menu, hides the store and
// lifts its cover.
void UiManager::OnAgreeBtn() {
    // Only an agreement ends the first visit: a player who closes the game before it is asked again.
    gf::Preferences::Instance().SetInt(kFirstVisitKey, 1);
    Click();
    SetShown(PermissionScreen, false, "PermissionScreen");
    SetShown(MainScreen, true, "MainScreen");
    SetShown(Bottle3DonScreen, true, "Bottle3DonScreen");
    LeaderboardLogin();
    SetShown(StoreScreen, false, "StoreScreen");
    LiftStoreCover();
    Funnel("agreeBtn");
}

void UiManager::SplashtoHome() {
    SetShown(SplashScreen, false, "SplashScreen");
    onHome();
}

void UiManager::onHome() {
    SetShown(StoreScreen, false, "StoreScreen");
    LiftStoreCover();
}

void UiManager::openUrl(const std::string& linkurl) {
    Click();
    DeviceService::Get().OpenURL(linkurl);  // refuses (logged) anything but http and https
}

void UiManager::buttonSound() { Click(); }
void UiManager::showbanner() { AdsService::Get().ShowBanner(); }
void UiManager::showbnnr() { AdsService::Get().ShowBanner(); }

// Sends the text stored in preferences under "data", not BigData itself, so a record change must
// be written there first to be included.
void UiManager::savedatacloud() { GamesService::Get().SaveToCloud(gf::Preferences::Instance().GetString("data")); }

// ---- helpers

void UiManager::LiftStoreCover() {
    gf::CanvasGroup* group = StoreScreen ? StoreScreen->GetComponent<gf::CanvasGroup>() : nullptr;
    if (!group) {
        gf::log::Error("{}: UiManager.StoreScreen has no CanvasGroup; the store stays as it is", gameObject().path());
        return;
    }
    group->interactable = true;
    group->blocksRaycasts = true;
}

void UiManager::Click() const {
    // The effects player comes from the splash scene; a menu run on its own stays silent.
    if (SfxManager::_instance) SfxManager::_instance->_buttonClick();
}

void UiManager::Funnel(const std::string& word) const {
    LogFunnel(AnalyticsService::Get(), world().activeSceneIndex(), word);
}

// The field argument only names the reference in the log; a missing one does not stop the caller's
// later steps.
void UiManager::SetShown(const Screen& screen, bool shown, std::string_view field) {
    if (screen) screen->SetActive(shown);
    else gf::log::Error("{}: UiManager: {} is not set; not {}", gameObject().path(), field, shown ? "shown" : "hidden");
}

void UiManager::SetLabel(const gf::Ref<gf::Text>& label, const std::string& text, std::string_view field) {
    if (label) label->text = text;
    else gf::log::Error("{}: UiManager.{} is not set; \"{}\" not shown", gameObject().path(), field, text);
}

// Looks the store up on each call instead of keeping a pointer, and returns null after logging, so
// callers must test the result.
DataManager* UiManager::Store(const char* operation) const {
    DataManager* store = DataManager::instance.get();
    if (!store) gf::log::Error("{}: UiManager.{}: no save data store is live; skipped", gameObject().path(), operation);
    return store;
}

// Falls back to the main mixer, so a scene without masterMixer still has its volumes applied.
gf::AudioMixer& UiManager::Mixer() const { return masterMixer ? *masterMixer : gf::AudioMixer::Main(); }

}  // namespace glassfire
