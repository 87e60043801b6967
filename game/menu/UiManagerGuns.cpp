// The gun screen, the store and the purchases it pays.
#include <charconv>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/UiManager.h"
#include "game/save/Coins.h"
#include "game/save/DataManager.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GamesService.h"
#include "game/state/Floatvariable.h"
#include "game/menu/Notice.h"

namespace glassfire {
namespace {

// Steps through the gun catalogue, equips or buys the gun on show, and pays out daily rewards and
// store purchases. GunSelectcount ties the gun screen together: stepping changes it and redraws
// the labels, and selecting acts on that index. Decisions read the saved record through
// ProgressOf, and changes go into the record in memory before it is saved, because a save holds
// only what is there at that moment. SaveAndUpload saves locally at once and queues one delayed
// cloud upload. Follow-up screens are started by method name after a delay, so those strings must
// match the methods.
constexpr double kCloudUploadDelay = 2.0;  // seconds after a save by the menu
constexpr double kNextScreenDelay = 1.0;   // seconds before the map or the store opens
constexpr int kAchievementGun = 3;         // acquiring this catalogue index is an achievement

// Events with a number parameter go only to a live sender.
void LogNumberEvent(const char* name, const char* parameter, int value) {
    if (AnalyticsService* analytics = AnalyticsService::Live())
        analytics->LogFirebaseEvent2(name, parameter, value);
}

// The whole text must be one whole number: "250" passes, while "250 coins" stops early and fails
// the end check, as do an empty text and a leading space. A failed parse may already have written
// to out, so "250 coins" leaves 250 there.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Both limits matter. The catalogue bounds reads of gunsArr, and kGunSlots is the size AcquireGun
// gives the ownership list before it writes at the index.
bool UiManager::IsGunIndex(int gunIndex) const {
    return gunIndex >= 0 && gunIndex < int(gunsArr.size()) && gunIndex < kGunSlots;
}

// Builds the answer afresh from the record on each call, so it must be called again after a
// change. Without a store the default progress is returned.
GunProgress UiManager::ProgressOf(int gunIndex) const {
    GunProgress progress;
    const DataManager* store = DataManager::instance.get();
    if (!store) return progress;
    const AllLevelInfo& record = store->BigData;
    // A record with fewer entries than the catalogue is normal here: a gun beyond its end counts
    // as not owned.
    progress.owned = gunIndex >= 0 && gunIndex < int(record.UnlockedGuns.size()) &&
                     record.UnlockedGuns[std::size_t(gunIndex)] == 1;
    progress.equipped = record.selectedGun == gunIndex;
    // Unlock levels count from 1 and records from 0, so level 3 reads LevelsData[2]. A value of 0
    // means the gun is not tied to a level, and unlockLevelWon then stays false.
    const int level = IsGunIndex(gunIndex) ? gunsArr[std::size_t(gunIndex)].unlocksatlevel : 0;
    progress.unlockLevelWon = level >= 1 && level <= int(record.LevelsData.size()) &&
                              record.LevelsData[std::size_t(level - 1)].StarCount > 0;
    return progress;
}

// k is a step relative to the gun on show, not an index. A step of 0 is useful too, since it
// redraws the models and labels from the current record.
void UiManager::OnGunsNextPrevious(int k) {
    Click();
    GunSelectcount = SteppedGunIndex(GunSelectcount, k, int(gunsArr.size()));
    // Checked after stepping because an empty catalogue, or one longer than kGunSlots, can still
    // leave an index that must not be used.
    if (!IsGunIndex(GunSelectcount)) {
        gf::log::Error("{}: UiManager.gunsArr has no gun {} (catalogue of {}); the gun screen shows nothing",
                       gameObject().path(), GunSelectcount, gunsArr.size());
    } else {
        for (std::size_t i = 0; i < gunsArr.size(); ++i)
            if (gunsArr[i].gun) gunsArr[i].gun->SetActive(int(i) == GunSelectcount);
        const Gun& shown = gunsArr[std::size_t(GunSelectcount)];
        const GunLabels labels = LabelsFor(shown, ProgressOf(GunSelectcount));
        // For a gun without an unlock level, OnGunSelected reads this label back as the price, so
        // a change to its format also changes what a purchase costs.
        SetLabel(priceTxt, labels.action, "priceTxt");
        SetLabel(unlockguntxt, labels.hint, "unlockguntxt");
        SetLabel(GunNameTxt, shown.name, "GunNameTxt");
    }
    Funnel("GunsNxtPrev");
}

void UiManager::OnGunsOpen() {
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_gunselection) ads.ShowCommonInterstitial("gunselection");
    Funnel("GunsOpen");
    UpdateCoins();
    Click();
    SetShown(MainScreen, false, "MainScreen");
    ads.HideBanner();
    // Turns the equipped gun into a step from the one last shown: shown 1 and equipped 4 gives 3.
    // When they are equal the step is 0 and the screen is still refreshed.
    if (const DataManager* store = Store("OnGunsOpen")) OnGunsNextPrevious(store->BigData.selectedGun - GunSelectcount);
    SetShown(Bottle3DonScreen, false, "Bottle3DonScreen");
    PushRange({GunSelScreen, GunSel3dScreen, CoinsHolder});
}

// ActionFor picks one outcome from the gun, its progress, the coins and the cost, and the switch
// carries it out. The coin display and the funnel event follow on every path, including a refused
// index.
void UiManager::OnGunSelected() {
    const int g = GunSelectcount;
    DataManager* store = Store("OnGunSelected");
    if (!store || !IsGunIndex(g)) {
        if (store) gf::log::Error("{}: UiManager.OnGunSelected: gun {} is not in the catalogue", gameObject().path(), g);
    } else {
        const Gun& gun = gunsArr[std::size_t(g)];
        int cost = gun.price;
        // Only guns without an unlock level take their cost from the label. For a level gun the
        // test stops at its first half and the catalogue price stays in cost.
        if (gun.unlocksatlevel == 0 && !(priceTxt && ParseInt(priceTxt->text, cost))) {
            gf::log::Error("{}: UiManager.priceTxt does not show a price; gun {} costs its catalogue price {}",
                           gameObject().path(), g, gun.price);
            // Needed because a failed parse can leave the leading digits of the label in cost.
            cost = gun.price;
        }
        switch (ActionFor(gun, ProgressOf(g), store->BigData.coins, cost)) {
            case GunAction::Nothing:
                break;
            case GunAction::Equip:
                // Set before the save below, otherwise the stored record would still name the old
                // gun.
                store->BigData.selectedGun = g;
                SaveAndUpload();
                SetLabel(priceTxt, "Equipped", "priceTxt");
                LogNumberEvent("gun_selected", "gunname", g);
                PopRange2();
                Invoke("OnPlayBtn", kNextScreenDelay);
                break;
            case GunAction::Acquire:
                // Taken before AcquireGun because that call saves the record: payment and gun then
                // go into the same save. With 500 coins and a cost of 300, the save holds 200
                // coins and the new gun. A gun with an unlock level costs no coins.
                if (gun.unlocksatlevel == 0) store->BigData.coins -= cost;
                AcquireGun(g, true);
                break;
            case GunAction::ToStore:
                // A level gun's screen says why already.
                if (gun.unlocksatlevel == 0) RaiseNotice(infomsg, NoticeEvent, "Not enough coins", gameObject().path() + ": UiManager");
                GoToStore();
                break;
        }
    }
    UpdateCoins();
    Funnel("GunSelectBtn");
}

// Marks the gun as owned, equips it and saves. The index is not checked here, so callers must pass
// one that IsGunIndex accepts, as both do. Payment is also the caller's part.
void UiManager::AcquireGun(int gunIndex, bool closeScreens) {
    DataManager* store = Store("acquiring a gun");
    if (!store) return;
    AllLevelInfo& record = store->BigData;
    // A short ownership list grows to the full slot count, with zeros for guns not owned and the
    // old entries kept. Without this the write below would go past its end.
    if (gunIndex >= int(record.UnlockedGuns.size())) record.UnlockedGuns.resize(std::size_t(kGunSlots), 0);
    record.UnlockedGuns[std::size_t(gunIndex)] = 1;
    record.selectedGun = gunIndex;
    SaveAndUpload();
    SetLabel(priceTxt, "Equipped", "priceTxt");
    LogNumberEvent("gun_purchased_selected", "gunname", gunIndex);
    if (gunIndex == kAchievementGun) GamesService::Get().callAchievement(gunAchievement);
    // The daily reward passes false, so its claim neither closes screens nor moves on to the map.
    if (!closeScreens) return;
    PopRange2();
    Invoke("OnPlayBtn", kNextScreenDelay);
}

void UiManager::GoToStore() {
    PopRange2();
    Invoke("OnStoreOpen", kNextScreenDelay);
}

// Change the record first, then call this. Saves at 0 s and 1.5 s are both written locally at once
// but share the single upload due at 2 s.
void UiManager::SaveAndUpload() {
    if (DataManager* store = Store("saving")) store->SaveData();
    // An upload already waiting reads the newest text when it runs.
    if (!IsInvoking("savedatacloud")) Invoke("savedatacloud", kCloudUploadDelay);
}

// Pays the gun and the coins independently, so a missing variable or a bad gun number stops only
// its own part. Both variables are then set to 0, which is what marks the reward as claimed.
void UiManager::OnDailyRewardGunClaim() {
    DataManager* store = Store("OnDailyRewardGunClaim");
    if (!RewardGunNo || !RewardCoins)
        gf::log::Error("{}: UiManager.{} is not set; that part of the daily reward is not paid", gameObject().path(),
                       RewardGunNo ? "RewardCoins" : "RewardGunNo");
    // 0 stands for no gun, so catalogue index 0 cannot be given as a daily reward.
    const int r = RewardGunNo ? RewardGunNo->value : 0;
    if (r != 0) {
        if (!IsGunIndex(r)) {
            gf::log::Error("{}: the daily reward's gun {} is not in the catalogue; no gun given", gameObject().path(), r);
        } else {
            GunSelectcount = r;
            // A gun already owned is only selected on the gun screen: it is not equipped or logged
            // again.
            if (!ProgressOf(r).owned) AcquireGun(r, false);
            UpdateCoins();
        }
    }
    const int c = RewardCoins ? RewardCoins->value : 0;
    AdsService& ads = AdsService::Get();
    // Doubled only by a video that really paid the double, and only once.
    const bool doubled = ads.TakePaidReward(rewardtype::DoubleDailyReward);
    if (c != 0 && store) {
        // Widened before doubling, because twice 1,500,000,000 is 3,000,000,000, which does not
        // fit in a 32-bit int.
        AddCoins(store->BigData, doubled ? 2 * std::int64_t(c) : c);
        UpdateCoins();
    }
    ads._rewardtypenow = rewardtype::None;
    // Paid once: a second call finds nothing, and the coins are stored before a quit can lose them.
    if (RewardGunNo) RewardGunNo->SetValue(0);
    if (RewardCoins) RewardCoins->SetValue(0);
    // The save inside AcquireGun ran before the coins were added, so they need one of their own.
    if (c != 0 && store) store->SaveData();
}

void UiManager::OnStoreOpen() {
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_store) ads.ShowCommonInterstitial("Store");
    Funnel("StoreBtn");
    gf::Animation* animation = StoreScreen ? StoreScreen->GetComponent<gf::Animation>() : nullptr;
    // Set before PushRange brings the screen up, so the flag is already in place by then.
    if (animation) animation->playAutomatically = true;
    else gf::log::Error("{}: UiManager.StoreScreen has no Animation; the store opens without it", gameObject().path());
    UpdateCoins();
    ads.HideBanner();
    Click();
    SetShown(MainScreen, false, "MainScreen");
    SetShown(Bottle3DonScreen, false, "Bottle3DonScreen");
    PushRange({StoreScreen, CoinsHolder});
}

// Maps a purchase code to its content; code 2, for instance, adds 10000 coins. Saving, the coin
// display and the event run for every code, even one that pays nothing.
void UiManager::onIapSucess(int i) {
    DataManager* store = Store("onIapSucess");
    if (store) {
        AllLevelInfo& record = store->BigData;
        switch (i) {
            case 1: AddCoins(record, 1000); break;
            case 2: AddCoins(record, 10000); break;
            case 3: AddCoins(record, 25000); break;
            case 4:
                // Kept in two places: the record, which is saved and uploaded with the rest, and a
                // preference of its own. Both must be set together.
                record.RemoveAds = true;
                gf::Preferences::Instance().SetInt("removeads", 1);
                break;
            case 5:
                store->unlockallpurchase();
                // The map was painted from the record as it was before the unlock, so it is laid
                // out again.
                StartLoopLevels2();
                break;
            default:
                gf::log::Warn("{}: UiManager.onIapSucess: purchase code {} pays nothing", gameObject().path(), i);
                break;
        }
    }
    SaveAndUpload();
    UpdateCoins();
    LogNumberEvent("iap_done", "iap_pdct_id", i);
}

// Has the same effect on ads as purchase code 4, but sends no iap_done event. The preference is
// set even when there is no store to hold the flag.
void UiManager::OnRemoveAdsIapSuccess() {
    DataManager* store = Store("OnRemoveAdsIapSuccess");
    if (store) store->BigData.RemoveAds = true;
    gf::Preferences::Instance().SetInt("removeads", 1);
    SaveAndUpload();
}

}  // namespace glassfire
