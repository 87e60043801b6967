// Setting the level up, its counters, and the helpers the other parts of the controller
// share. The after-shot check, pause and leaving are in GamePlayUIManagerPlay.cpp; the
// win in GamePlayUIManagerWin.cpp; the loss and revive in GamePlayUIManagerLoss.cpp;
// double reward, rating, achievements and the cloud copy in GamePlayUIManagerRewards.cpp.
#include "game/level/GamePlayUIManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/level/Timer.h"
#include "game/player/PlayerController.h"
#include "game/save/DataManager.h"
#include "game/services/AdsService.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/LevelData.h"
#include "game/state/StringVariable.h"

namespace glassfire {
namespace {

constexpr int kCoinsPerBottle = 10;
constexpr int kScorePerBottle = 100;
constexpr const char* kBottleTag = "bottle";

}  // namespace

void GamePlayUIManager::OnCreate() {
    SetState(GAMESTATE::OBJECTIVE);
    // Level numbers start at 1 and obstacles at 0, so level 3 activates obstacles[2]. This happens
    // before OnStart counts the bottles.
    if (HasLevelRoot()) obstacles[std::size_t(LevelNumber() - 1)]->SetActive(true);
}

void GamePlayUIManager::OnStart() {
    if (!HasLevelRoot()) {
        // Nothing to play here (0 is the menu's number): go where the number leads.
        gf::log::Error("{}: GamePlayUIManager has no level root for level {} ({} in obstacles); going to the menu",
                       gameObject().path(), LevelNumber(), obstacles.size());
        leaving_ = true;
        // The number is cleared first because the scene loaded next depends on it. Without lvl,
        // LevelNumber already reads 0.
        if (lvl) lvl->SetValue(0);
        LoadSceneForLevelNumber();
        return;
    }
    // Comes after the check for a level root, so no banner is requested on the way back to the
    // menu.
    AdsService::Get().ShowBanner();
    const int n = CountBottles();
    // With no bottles this label keeps its text and an error is logged, while _bTxt below shows 0.
    if (n > 0) SetLabel(bottleTxt, std::to_string(n));
    else gf::log::Error("There is no bottles to shoot");
    const Vessamar::Core::level* record = LevelRecord();
    SetLabel(_bTxt, std::to_string(n));
    // Without a record the time and ammunition labels keep the text they already have.
    if (record) {
        SetLabel(_timertxt, std::to_string(record->lvlTime));
        SetLabel(_ammotxt, std::to_string(record->ammoCount));
    }
    const std::string levelText = fmt::format("Level {}", LevelNumber());
    SetLabel(levellabelTxt, levelText);
    SetShown(objectiveMenu, true);
    SetLabel(CoinsCollectedTxt, "0");
    SetLabel(levellabel, levelText);
}

// Guards the indexing of obstacles: the number must lie within 1 to the size of the list, and the
// slot must hold an object. With three roots, levels 0 and 4 are refused, and so is level 2 if its
// slot is empty.
bool GamePlayUIManager::HasLevelRoot() const {
    const int n = LevelNumber();
    return n >= 1 && n <= int(obstacles.size()) && obstacles[std::size_t(n - 1)];
}

// Four bottles add up to 40 coins and 400 points. Only the coin label is refreshed here; the score
// just accumulates.
void GamePlayUIManager::OnBottleDestroy() {
    coins += kCoinsPerBottle;
    score += kScorePerBottle;
    SetLabel(CoinsCollectedTxt, std::to_string(coins));
}

// ---- shared helpers

int GamePlayUIManager::CountBottles() const { return int(world().FindObjectsWithTag(kBottleTag).size()); }

// An unset lvl gives 0, which HasLevelRoot refuses, so OnStart then leaves for the menu.
int GamePlayUIManager::LevelNumber() const { return lvl ? lvl->value : 0; }

// Unset state data reads as MENU, so callers can compare states without testing the pointer;
// SetState logs an error in that case.
GAMESTATE GamePlayUIManager::State() const { return _stateData ? _stateData->gameState() : GAMESTATE::MENU; }

void GamePlayUIManager::SetState(GAMESTATE state) {
    if (_stateData) _stateData->gameState(state);
    else gf::log::Error("{}: GamePlayUIManager has no _stateData; the level cannot become {}", gameObject().path(),
                        GameStateName(state));
}

const Vessamar::Core::level* GamePlayUIManager::LevelRecord() const {
    if (!_allleveldata) {
        gf::log::Error("{}: GamePlayUIManager has no _allleveldata; the level's time and ammunition are unknown",
                       gameObject().path());
        return nullptr;
    }
    // Takes the level number as it is, counted from 1, unlike the index into obstacles.
    return _allleveldata->Record(LevelNumber());
}

// An unset reference is reported and null is still returned, so the caller has to check the
// result. Timer works the same way.
PlayerController* GamePlayUIManager::Player() {
    if (!_playerScript) Missing("_playerScript");
    return _playerScript.get();
}

timer* GamePlayUIManager::Timer() {
    if (!_timerScript) Missing("_timerScript");
    return _timerScript.get();
}

// Pass the member itself and not a copy of the reference: when it is unset, FieldName identifies
// it by its address inside this object.
void GamePlayUIManager::SetLabel(const gf::Ref<gf::Text>& label, const std::string& text) {
    if (label) label->text = text;
    else Missing(FieldName(&label), fmt::format("\"{}\" not shown", text));
}

void GamePlayUIManager::SetShown(const gf::Ref<gf::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
    else Missing(FieldName(&object), shown ? "not shown" : "not hidden");
}

// Finds the reflected field that lies at the given address. A member not listed in Reflect has no
// entry and is called "(a field)".
std::string_view GamePlayUIManager::FieldName(const void* member) const {
    const gf::FieldInfo* field = type() ? type()->FieldAt(*this, member) : nullptr;
    return field ? std::string_view(field->name) : std::string_view("(a field)");
}

void GamePlayUIManager::Missing(std::string_view field, std::string_view consequence) {
    // emplace reports false for a name already in the set, so each field is logged once, with the
    // consequence of its first use. Without this, an unset coin label would log an error for every
    // bottle broken.
    if (!reportedMissing_.emplace(field).second) return;
    gf::log::Error("{}: GamePlayUIManager.{} is not set; {}", gameObject().path(), field, consequence);
}

int GamePlayUIManager::CollectedStars() const {
    DataManager* store = DataManager::instance.get();
    if (!store) return 0;
    const int records = int(store->BigData.LevelsData.size());
    // The size is converted to int before 1 is subtracted; on an empty list the unsigned size
    // would wrap to a huge number, whereas here -1 is raised to 0.
    const int beforeLastRoot = std::max(0, int(obstacles.size()) - 1);
    // The smaller of the two limits keeps the request within the saved records. With 20 roots and
    // 30 records the second argument is 19; with 20 roots and 5 records it is 5.
    return store->GetCollectedStarCount(0, std::min(beforeLastRoot, records));
}

// Besides exposing fields and operations by name, this list feeds the error messages: FieldName
// can name only what is listed here. Two unlisted references would both be called "(a field)", and
// Missing would log just the first of them.
void GamePlayUIManager::Reflect(gf::TypeBuilder<GamePlayUIManager>& t) {
    using M = GamePlayUIManager;
    t.Field("loadScene", &M::loadScene)
        .Field("gameOverMenu", &M::gameOverMenu)
        .Field("PreGameWon", &M::PreGameWon)
        .Field("GameFailed", &M::GameFailed)
        .Field("statsMenu", &M::statsMenu)
        .Field("ButtonGrp1", &M::ButtonGrp1)
        .Field("ButtonGrp2", &M::ButtonGrp2)
        .Field("StarObject", &M::StarObject)
        .Field("CoinsCollectedTxt", &M::CoinsCollectedTxt)
        .Field("PausePanel", &M::PausePanel)
        .Field("scoreTxt", &M::scoreTxt)
        .Field("levellabel", &M::levellabel)
        .Field("timetakenTxt", &M::timetakenTxt)
        .Field("CoinsCollGOTxt", &M::CoinsCollGOTxt)
        .Field("BottlesLeft", &M::BottlesLeft)
        .Field("objectiveMenu", &M::objectiveMenu)
        .Field("_bTxt", &M::_bTxt)
        .Field("_timertxt", &M::_timertxt)
        .Field("_ammotxt", &M::_ammotxt)
        .Field("levellabelTxt", &M::levellabelTxt)
        .Field("LevelFailRevive", &M::LevelFailRevive)
        .Field("bottleTxt", &M::bottleTxt)
        .Field("lvl", &M::lvl)
        .Field("_allleveldata", &M::_allleveldata)
        .Field("_stateData", &M::_stateData)
        .Field("IOSrateUrl", &M::IOSrateUrl)
        .Field("retrybtn", &M::retrybtn)
        .Field("nextbtn", &M::nextbtn)
        .Field("Awardsbtn", &M::Awardsbtn)
        .Field("DoubleRewardButton", &M::DoubleRewardButton)
        .Field("RateUs", &M::RateUs)
        .Field("StatsBottomGrp", &M::StatsBottomGrp)
        .Field("_playerScript", &M::_playerScript)
        .Field("_timerScript", &M::_timerScript)
        .Field("infomsg", &M::infomsg)
        .Field("obstacles", &M::obstacles)
        .Field("coins", &M::coins)
        .Field("score", &M::score)
        .Field("extraBullet", &M::extraBullet)
        .Field("extraTime", &M::extraTime)
        .Field("nocoinsevent", &M::nocoinsevent)
        .Field("doubledReward", &M::doubledReward)
        .Field("RatePanel", &M::RatePanel)
        .Field("pauseButton", &M::pauseButton)
        .Op("onPause", &M::onPause)
        .Op("Next", &M::Next)
        .Op("Home", &M::Home)
        .Op("OnBottleDestroy", &M::OnBottleDestroy)
        .Op("OnShootRaise", &M::OnShootRaise)
        .Op("GameLost", &M::GameLost)
        .Op("Revive", &M::Revive)
        .Op("RevivebyCoins", &M::RevivebyCoins)
        .Op("ShowrewardedvideoAd", &M::ShowrewardedvideoAd)
        .Op("ShowDoublerewardedvideoAd", &M::ShowDoublerewardedvideoAd)
        .Op("DoubleRewardAtGO", &M::DoubleRewardAtGO)
        .Op("callAchievement", &M::callAchievement)
        .Op("ShowInterstitials", &M::ShowInterstitials)
        .Op("savedatacloud", &M::savedatacloud)
        .Op("OnRateUs", &M::OnRateUs);
}

}  // namespace glassfire
