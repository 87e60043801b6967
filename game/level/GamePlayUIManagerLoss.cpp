// The loss, its 7 s revive offer, and the revive paid by coins or by a rewarded video.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/level/GamePlayUIManager.h"
#include "game/level/Timer.h"
#include "game/player/PlayerController.h"
#include "game/save/Coins.h"
#include "game/save/DataManager.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/state/GameEvent.h"
#include "game/state/LevelData.h"

namespace glassfire {
namespace {

constexpr float kReviveOfferSeconds = 7.0f;  // game clock, while the ring fills
constexpr double kOfferShownBeforeRing = 0.5;
constexpr double kRingFullPause = 0.2;
constexpr double kCloudCopyDelay = 2.0;
constexpr int kReviveCoinPrice = 500;

void LogLevelEvent(const char* name, int levelNumber) {
    if (AnalyticsService* analytics = AnalyticsService::Live()) analytics->LogFirebaseEvent(name, "level", LevelValue(levelNumber));
}

}  // namespace

// Acts only from PLAYING and leaves that state at once, so a second call for the same loss, or one
// during a pause, starts no second offer. The handle kept in counter lets Revive stop the
// sequence.
void GamePlayUIManager::GameLost() {
    if (State() != GAMESTATE::PLAYING) return;
    SetState(GAMESTATE::PREGAMEOVER);
    SetLabel(BottlesLeft, fmt::format("Bottles Left: {}", CountBottles()));
    LogLevelEvent("level_failed_pregameover", LevelNumber());
    counter = StartSequence(WaitCounter());
}

gf::Sequence GamePlayUIManager::WaitCounter() {
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_revive) ads.ShowCommonInterstitial("Revivepanel");
    ads.HideBanner();
    co_await gf::EndOfFrame();

    SetShown(GameFailed, true);
    SetShown(ButtonGrp1, true);
    SetShown(ButtonGrp2, false);
    co_await gf::Wait(kOfferShownBeforeRing);

    // The ring fills from 0 with the game clock: a 0.07 s frame adds 0.07 / 7 = 0.01, so at that
    // rate it takes about 100 frames.
    float t = 0.0f;
    do {
        if (LevelFailRevive) LevelFailRevive->SetFillAmount(t);
        else Missing("LevelFailRevive", "the revive ring is not shown");
        t += world().time().deltaTime / kReviveOfferSeconds;
        if (State() == GAMESTATE::PLAYING) co_return;  // revived meanwhile
        co_await gf::NextFrame();
    } while (t <= 1.0f);
    co_await gf::Wait(kRingFullPause);

    SetShown(ButtonGrp1, false);
    SetShown(ButtonGrp2, true);
    SetState(GAMESTATE::GAMEOVER);
    LogLevelEvent("level_failed", LevelNumber());
    if (DataManager* store = DataManager::instance.get()) {
        // On a loss the level's coins reach the wallet only here, after the offer has run out; a
        // level revived before that carries them on to SaveWin or the next loss.
        AddCoins(store->BigData, coins);
        store->SaveData();
    }
    Invoke("savedatacloud", kCloudCopyDelay);
}

void GamePlayUIManager::Revive() {
    // Needed although the ring loop watches for PLAYING: during the last 0.2 s wait nothing checks
    // the state, and the sequence would go on to GAMEOVER.
    counter.Stop();
    const Vessamar::Core::level* record = LevelRecord();
    const int ammunition = record ? record->ammoCount : 0;
    if (PlayerController* player = Player()) {
        player->ammoCount = ammunition;
        if (player->_ammoTxt) player->_ammoTxt->text = std::to_string(ammunition);
    }
    SetShown(GameFailed, false);
    // A total above 0 makes WinScoreBonus leave out the cartridge bonus; extraTime does the same
    // for the seconds and also enters SaveWin's time taken.
    extraBullet += ammunition;
    if (timer* clock = Timer()) {
        clock->PlayTimer();
        extraTime += clock->FullTime();  // what the timer starts again from
    }
    SetState(GAMESTATE::PLAYING);
    LogLevelEvent("level_revived", LevelNumber());
}

void GamePlayUIManager::RevivebyCoins() {
    DataManager* store = DataManager::instance.get();
    // Exactly 500 is enough and leaves 0.
    if (store && store->BigData.coins >= kReviveCoinPrice) {
        store->BigData.coins -= kReviveCoinPrice;  // saved by the next save
        Revive();
        return;
    }
    if (nocoinsevent) nocoinsevent->Raise();
    else Missing("nocoinsevent", "the player is not told that the coins are short");
}

void GamePlayUIManager::ShowrewardedvideoAd() {
    AdsService& ads = AdsService::Get();
    // Set before the video is requested, because ShowDoublerewardedvideoAd writes its own kind to
    // the same field.
    ads._rewardtypenow = rewardtype::revivegame;
    ads.ShowRewardedVideo();
}

}  // namespace glassfire
