// After a win: the doubled coins for a rewarded video, the rate button, the level-number
// achievements; after a final loss: the cloud copy of the saved record.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/level/GamePlayUIManager.h"
#include "game/level/LevelRules.h"
#include "game/save/Coins.h"
#include "game/save/DataManager.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/DeviceService.h"
#include "game/services/GamesService.h"
#include "game/state/StringVariable.h"

namespace glassfire {

void GamePlayUIManager::ShowDoublerewardedvideoAd() {
    if (infomsg) infomsg->SetValue(fmt::format("{} coins added as reward", coins));
    else Missing("infomsg", "no notice of the reward");
    AdsService& ads = AdsService::Get();
    ads._rewardtypenow = rewardtype::DoubleReward;
    ads.ShowRewardedVideo();
}

void GamePlayUIManager::DoubleRewardAtGO() { StartSequence(doublerewardEfx()); }

gf::Sequence GamePlayUIManager::doublerewardEfx() {
    // The second credit of this level's coins, saved at once so a quit keeps it.
    if (DataManager* store = DataManager::instance.get()) {
        AddCoins(store->BigData, coins);
        store->SaveData();
    }
    const int from = coins;
    const int to = 2 * coins;
    coins = to;
    for (float p = 0.0f; p <= 1.0f;) {
        p += world().time().deltaTime;
        SetLabel(CoinsCollGOTxt, std::to_string(CountUpValue(from, to, p)));
        co_await gf::NextFrame();
    }
}

void GamePlayUIManager::OnRateUs() {
    DeviceService& device = DeviceService::Get();
    gf::Preferences& prefs = gf::Preferences::Instance();
    if (!device.InternetReachable() || prefs.GetInt("rateDone", 0) == 1) return;
    device.OpenURL(device.StorePageAddress());
    if (AnalyticsService* analytics = AnalyticsService::Live()) {
        analytics->LogFirebaseEvent("rate_us_clicked", "level", LevelValue(LevelNumber()));
        LogFunnel(*analytics, world().activeSceneIndex(), "Ratebtn");
    }
    prefs.SetInt("rateDone", 1);
}

void GamePlayUIManager::callAchievement() {
    if (const char* achievement = LevelAchievement(LevelNumber())) GamesService::Get().callAchievement(achievement);
}

void GamePlayUIManager::ShowInterstitials() {}

void GamePlayUIManager::savedatacloud() { GamesService::Get().SaveToCloud(gf::Preferences::Instance().GetString("data")); }

}  // namespace glassfire
