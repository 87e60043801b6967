// During play: the after-shot check, the pause toggle and the back key, and leaving the level.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/audio/SfxManager.h"
#include "game/level/GamePlayUIManager.h"
#include "game/player/PlayerController.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/state/Floatvariable.h"

namespace glassfire {
namespace {

constexpr double kPausePanelDelay = 0.2;  // seconds of game clock
constexpr double kLeaveDelay = 0.01;      // seconds of game clock after the loader is copied in
constexpr int kMenuScene = 1;             // build indexes the loader chooses between
constexpr int kLevelScene = 2;

void ClickSound() {
    if (SfxManager* sfx = SfxManager::_instance.get()) sfx->_buttonClick();
}

}  // namespace

// ---- after-shot check

void GamePlayUIManager::OnShootRaise() {
    if (leaving_) return;  // nothing is decided in a level that is being replaced
    gameoverCheck.Stop();
    gameoverCheck = StartSequence(AfterShotCheck());
}

gf::Sequence GamePlayUIManager::AfterShotCheck() {
    // By then the bottle this shot broke is gone and its cartridge is spent.
    co_await gf::EndOfFrame();
    const int n = CountBottles();
    SetLabel(bottleTxt, std::to_string(n));
    if (State() != GAMESTATE::PLAYING) co_return;
    if (n == 0) {
        SetState(GAMESTATE::GAMEWIN);
        // Saved at once: leaving or quitting during the sequence keeps the win.
        StartSequence(GameWin(SaveWin()));
        co_return;
    }
    PlayerController* player = Player();
    if (player && player->ammoCount <= 0) {
        if (SfxManager* sfx = SfxManager::_instance.get()) sfx->_GameFailSFX();
        GameLost();
    }
}

// ---- pause and the back key

void GamePlayUIManager::onPause() { StartSequence(_pasue()); }

void GamePlayUIManager::OnApplicationPause(bool paused) {
    // Coming back does nothing: the player resumes from the pause menu.
    if (paused && State() == GAMESTATE::PLAYING) onPause();
}

bool GamePlayUIManager::InPlay() const {
    const GAMESTATE state = State();
    return state == GAMESTATE::PLAYING || state == GAMESTATE::PAUSE;
}

void GamePlayUIManager::OnUpdate() {
    SetShown(pauseButton, InPlay());
    if (gf::input::GetKeyDown("escape")) OnBackKey();
    if (gf::input::GetPadButtonDown(gf::PadButton::Start) && !leaving_) onPause();
}

void GamePlayUIManager::OnBackKey() {
    if (leaving_) return;
    if (RatePanel && RatePanel->activeSelf()) {
        RatePanel->SetActive(false);
        return;
    }
    if (InPlay()) onPause();
}

gf::Sequence GamePlayUIManager::_pasue() {
    // Only play pauses and only a pause resumes: the objective panel and the end of the
    // level have buttons of their own.
    if (!InPlay()) co_return;
    ClickSound();
    if (State() == GAMESTATE::PAUSE) {
        SetState(GAMESTATE::PLAYING);
        SetShown(PausePanel, false);
        co_return;
    }
    SetState(GAMESTATE::PAUSE);
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_pause) ads.ShowCommonInterstitial("Pausebtn");
    LogFunnel(AnalyticsService::Get(), world().activeSceneIndex(), "Pausebtn");
    co_await gf::Wait(kPausePanelDelay);
    // A resume within the delay wins: the panel never covers a running level.
    if (State() == GAMESTATE::PAUSE) SetShown(PausePanel, true);
}

// ---- leaving

void GamePlayUIManager::Next(int Lvlincrement) {
    if (StartLeaving()) StartSequence(_nextfunc(Lvlincrement));
}

void GamePlayUIManager::Home() {
    if (StartLeaving()) StartSequence(_Homefunc());
}

bool GamePlayUIManager::StartLeaving() {
    // A second click before the scene changes would move the level number again.
    if (leaving_) {
        gf::log::Info("{}: the level is being left already; the press is ignored", gameObject().path());
        return false;
    }
    leaving_ = true;
    return true;
}

void GamePlayUIManager::LoadSceneForLevelNumber() {
    if (!loadScene.empty() && world().Instantiate(loadScene)) return;
    const int scene = LevelNumber() > 0 ? kLevelScene : kMenuScene;
    gf::log::Error("{}: GamePlayUIManager.loadScene gave no loading screen; loading scene {} directly",
                   gameObject().path(), scene);
    world().LoadScene(scene);
}

gf::Sequence GamePlayUIManager::_nextfunc(int Lvlincrement) {
    if (lvl) lvl->applyChange(Lvlincrement);
    else Missing("lvl", "the level number does not change");
    LoadSceneForLevelNumber();
    co_await gf::Wait(kLeaveDelay);
    if (Lvlincrement == 0) {
        if (AdsService* ads = AdsService::Live()) ads->ShowInterstitial2();
    }
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_nextbtn && Lvlincrement == 1) ads.ShowCommonInterstitial("NextBtn");
    LogFunnel(AnalyticsService::Get(), world().activeSceneIndex(), "LevelBtn");
    ClickSound();
}

gf::Sequence GamePlayUIManager::_Homefunc() {
    if (lvl) lvl->SetValue(0);
    else Missing("lvl", "the level number does not change");
    LoadSceneForLevelNumber();
    co_await gf::Wait(kLeaveDelay);
    ClickSound();
    if (AdsService* ads = AdsService::Live()) ads->ShowInterstitialExit();
}

}  // namespace glassfire
