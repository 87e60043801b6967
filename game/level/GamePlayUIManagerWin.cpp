// The win sequence: time taken and score, the banner, stars one by one, the coin and
// score bonuses, the saves, the count-ups, the end buttons, the rate prompt, analytics
// and achievements.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SfxManager.h"
#include "game/level/GamePlayUIManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelRules.h"
#include "game/level/Timer.h"
#include "game/player/PlayerController.h"
#include "game/save/DataManager.h"
#include "game/services/Achievements.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/DeviceService.h"
#include "game/services/GamesService.h"

namespace glassfire {
namespace {

constexpr double kScoreShownFor = 1.0;  // seconds of game clock, each wait below
constexpr double kBannerShownFor = 2.5;
constexpr double kShortStep = 0.1;
constexpr double kStatsShownBeforeStars = 0.5;
constexpr double kStarGap = 0.3;
constexpr int kStarAchievementThreshold = 200;  // stars summed over the map

}  // namespace

gf::Sequence GamePlayUIManager::GameWin() {
    AdsService::Get().HideBanner();
    if (StatsBottomGrp) StatsBottomGrp->gameObject().SetActive(false);
    else Missing("StatsBottomGrp", "the end buttons stay as they are");

    timer* clock = Timer();
    const Vessamar::Core::level* record = LevelRecord();
    const int secondsLeft = clock ? clock->lvlTime : 0;
    const int levelTime = record ? record->lvlTime : 0;
    SetLabel(timetakenTxt, TimeTakenText(extraTime + levelTime - secondsLeft), "timetakenTxt");
    SetLabel(scoreTxt, std::to_string(score), "scoreTxt");
    co_await gf::Wait(kScoreShownFor);

    if (SfxManager* sfx = SfxManager::_instance.get()) sfx->_GameWonSFX();
    SetShown(statsMenu, false, "statsMenu");
    SetShown(gameOverMenu, true, "gameOverMenu");
    SetShown(PreGameWon, true, "PreGameWon");
    co_await gf::Wait(kBannerShownFor);

    SetShown(PreGameWon, false, "PreGameWon");
    co_await gf::Wait(kShortStep);

    if (MusicPlayer* music = MusicPlayer::_instance.get()) music->PlayUIBgm(true);
    if (AdsService* ads = AdsService::Live()) ads->ShowInterstitial();
    co_await gf::Wait(kShortStep);

    SetShown(statsMenu, true, "statsMenu");
    co_await gf::Wait(kStatsShownBeforeStars);

    // Read again after each wait: the objects may be gone by now (a scene change).
    PlayerController* player = Player();
    const int stars = GetStarCount(player ? player->missedCount : 0);
    co_await gf::Wait(kStarGap);
    co_await ShowStars(stars);

    DataManager* store = DataManager::instance.get();
    if (const int bonus = StarCoinBonus(stars); bonus > 0) {
        coins += bonus;
        SetLabel(CoinsCollectedTxt, std::to_string(coins), "CoinsCollectedTxt");
        if (store) store->BigData.coins += coins;
    }

    const int scoreBefore = score;
    player = _playerScript.get();
    clock = _timerScript.get();
    score += WinScoreBonus(extraBullet, player ? player->ammoCount : 0, extraTime, clock ? clock->lvlTime : 0);
    store = DataManager::instance.get();
    if (store) {
        store->SaveData(LevelNumber(), stars, score);
        store->SaveData();
    }

    for (float p = 0.0f; p <= 1.0f;) {
        p += world().time().deltaTime;
        SetLabel(scoreTxt, std::to_string(CountUpValue(scoreBefore, score, p)), "scoreTxt");
        SetLabel(CoinsCollGOTxt, std::to_string(CountUpValue(0, coins, p)), "CoinsCollGOTxt");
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
    if (RateUsDue(rate)) SetShown(RatePanel, true, "RatePanel");

    SetShown(retrybtn, stars < 3, "retrybtn");
    if (device.InternetReachable()) {
        SetShown(Awardsbtn, true, "Awardsbtn");
        SetShown(RateUs, true, "RateUs");
        if (ads.DoubleReward_at_end) SetShown(DoubleRewardButton, true, "DoubleRewardButton");
    } else {
        SetShown(Awardsbtn, false, "Awardsbtn");
        SetShown(RateUs, false, "RateUs");
        SetShown(DoubleRewardButton, false, "DoubleRewardButton");
    }

    // Without a store the map is taken to hold one level per root.
    store = DataManager::instance.get();
    const int levelsOnMap = store ? int(store->BigData.LevelsData.size()) : int(obstacles.size());
    if (level < levelsOnMap) {
        SetShown(nextbtn, true, "nextbtn");
        prefs.SetInt("levelreached", level);
    } else {
        SetShown(nextbtn, false, "nextbtn");
    }
    if (StatsBottomGrp) StatsBottomGrp->gameObject().SetActive(true);

    const int starTotal = CollectedStars();
    if (AnalyticsService* analytics = AnalyticsService::Live()) {
        analytics->LogLevelEnd(LevelValue(level));
        analytics->SetUserProperty("star_count", std::to_string(starTotal));
    }
    if (store) {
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
