// The win: its result saved the moment the level is won (stars, coin and score bonuses,
// the wallet, the level-result and full saves), then the sequence that shows it: time
// taken and score, the banner, stars one by one, the count-ups, the end buttons, the rate
// prompt, analytics and achievements.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SfxManager.h"
#include "game/level/GamePlayUIManager.h"
#include "game/level/LevelRules.h"
#include "game/level/Timer.h"
#include "game/player/PlayerController.h"
#include "game/save/Coins.h"
#include "game/save/DataManager.h"
#include "game/services/Achievements.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/DeviceService.h"
#include "game/services/GamesService.h"
#include "game/state/LevelData.h"

namespace glassfire {
namespace {

constexpr double kScoreShownFor = 1.0;  // seconds of game clock, each wait below
constexpr double kBannerShownFor = 2.5;
constexpr double kShortStep = 0.1;
constexpr double kStatsShownBeforeStars = 0.5;
constexpr double kStarGap = 0.3;
constexpr int kStarAchievementThreshold = 200;  // stars summed over the map

}  // namespace

GamePlayUIManager::WinResult GamePlayUIManager::SaveWin() {
    WinResult result;
    PlayerController* player = Player();
    timer* clock = Timer();
    const int secondsLeft = clock ? clock->lvlTime : 0;
    // What the timer counted from, not the record: a record without a time gets 300 s.
    result.secondsTaken = extraTime + (clock ? clock->FullTime() : 0) - secondsLeft;
    result.stars = GetStarCount(player ? player->missedCount : 0);
    coins += StarCoinBonus(result.stars);
    result.scoreBefore = score;
    score += WinScoreBonus(extraBullet, player ? player->ammoCount : 0, extraTime, secondsLeft);

    const int level = LevelNumber();
    DataManager* store = DataManager::instance.get();
    if (store) {
        // Every win pays what its bottles earned, with the star bonus on top.
        AddCoins(store->BigData, coins);
        store->SaveData(level, result.stars, score);
        store->SaveData();
    }
    if (level < LevelsOnMap()) gf::Preferences::Instance().SetInt("levelreached", level);
    return result;
}

int GamePlayUIManager::LevelsOnMap() const {
    // Without a store the map is taken to hold one level per root.
    DataManager* store = DataManager::instance.get();
    return store ? int(store->BigData.LevelsData.size()) : int(obstacles.size());
}

gf::Sequence GamePlayUIManager::GameWin(WinResult result) {
    AdsService::Get().HideBanner();
    if (StatsBottomGrp) StatsBottomGrp->gameObject().SetActive(false);
    else Missing("StatsBottomGrp", "the end buttons stay as they are");

    SetLabel(timetakenTxt, TimeTakenText(result.secondsTaken));
    SetLabel(scoreTxt, std::to_string(result.scoreBefore));
    co_await gf::Wait(kScoreShownFor);

    if (SfxManager* sfx = SfxManager::_instance.get()) sfx->_GameWonSFX();
    SetShown(statsMenu, false);
    SetShown(gameOverMenu, true);
    SetShown(PreGameWon, true);
    co_await gf::Wait(kBannerShownFor);

    SetShown(PreGameWon, false);
    co_await gf::Wait(kShortStep);

    if (MusicPlayer* music = MusicPlayer::_instance.get()) music->PlayUIBgm(true);
    if (AdsService* ads = AdsService::Live()) ads->ShowInterstitial();
    co_await gf::Wait(kShortStep);

    SetShown(statsMenu, true);
    co_await gf::Wait(kStatsShownBeforeStars);
    co_await gf::Wait(kStarGap);
    co_await ShowStars(result.stars);
    SetLabel(CoinsCollectedTxt, std::to_string(coins));

    for (float p = 0.0f; p <= 1.0f;) {
        p += world().time().deltaTime;
        SetLabel(scoreTxt, std::to_string(CountUpValue(result.scoreBefore, score, p)));
        SetLabel(CoinsCollGOTxt, std::to_string(CountUpValue(0, coins, p)));
        co_await gf::NextFrame();
    }

    gf::Preferences& prefs = gf::Preferences::Instance();
    AdsService& ads = AdsService::Get();
    DeviceService& device = DeviceService::Get();
    const int level = LevelNumber();
    RateUsInputs rate;
    rate.rateusActive = ads.rateusActive;
    rate.rateDone = prefs.GetInt("rateDone", 0);
    rate.levelNumber = level;
    rate.rateatlevel = ads.rateatlevel;
    rate.rateCounter = ads.rateCounter;
    rate.utcDayOfYear = device.UtcDayOfYear();
    rate.firstday = prefs.GetInt("firstday", 0);
    rate.days_counter = ads.days_counter;
    if (RateUsDue(rate)) SetShown(RatePanel, true);

    SetShown(retrybtn, result.stars < 3);
    if (device.InternetReachable()) {
        SetShown(Awardsbtn, true);
        SetShown(RateUs, true);
        if (ads.DoubleReward_at_end) SetShown(DoubleRewardButton, true);
    } else {
        SetShown(Awardsbtn, false);
        SetShown(RateUs, false);
        SetShown(DoubleRewardButton, false);
    }

    SetShown(nextbtn, level < LevelsOnMap());
    if (StatsBottomGrp) StatsBottomGrp->gameObject().SetActive(true);

    const int starTotal = CollectedStars();
    if (AnalyticsService* analytics = AnalyticsService::Live()) {
        analytics->LogLevelEnd(LevelValue(level));
        analytics->SetUserProperty("star_count", std::to_string(starTotal));
    }
    if (DataManager::instance) {
        if (starTotal >= kStarAchievementThreshold) GamesService::Get().callAchievement(achievements::achievement_guns_man);
        callAchievement();
    }
}

gf::Sequence GamePlayUIManager::ShowStars(int stars) {
    for (int i = 0; i < stars; ++i) {
        if (std::size_t(i) < StarObject.size() && StarObject[std::size_t(i)]) StarObject[std::size_t(i)]->Play();
        else Missing("StarObject", "a star is not played");
        if (i + 1 < stars) co_await gf::Wait(kStarGap);
    }
}

}  // namespace glassfire
