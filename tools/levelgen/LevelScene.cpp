/*
 * Assembles the one scene in which all levels are played: data manager, sun, level roots, player,
 * game manager and canvas. The parts are tied together by object paths written as strings, so a
 * rename in the player, the canvas or the level roots must be repeated here. Game events reach the
 * manager through listener objects, each turning one event into calls on the manager's component.
 */
#include "LevelScene.h"

#include "LevelFiles.h"
#include "Player.h"
#include "Ui.h"

namespace levelgen {
namespace {

// Names the manager object and is also the target of ManagerAction, so both change together.
constexpr const char* kManager = "GameManager";
// These three bases are paths to the win, loss and objective cards; the objects BuildCanvas makes
// must carry the same names for the controller's fields to find them.
constexpr const char* kWin = "Canvas/gameOverMenu/statsMenu";
constexpr const char* kLoss = "Canvas/GameFailed/Card";
constexpr const char* kObjective = "Canvas/ObjectivePanel/Card";

std::string Path(const char* base, const std::string& rest) { return std::string(base) + "/" + rest; }

J ManagerAction(const std::string& op) { return Action(kManager, "GamePlayUIManager", op); }

J Controller() {
    J stars = J::array();
    // The stars are numbered from 0, giving Star0, Star1 and Star2 under the win card.
    for (int i = 0; i < 3; ++i) stars.push_back(Path(kWin, "Star" + std::to_string(i)));
    J obstacles = J::array();
    // The names repeat those LevelRoot gives, under the "Levels" object of BuildLevelScene. The
    // list starts at index 0, so level 1 is entry 0 and level n is entry n - 1.
    for (int n = 1; n <= kLevelCount; ++n) obstacles.push_back("Levels/Level_" + std::to_string(n));
    const std::string bottom = Path(kWin, "StatsBottomGrp");
    // The keys are the component's field names, so their mixed spelling has to stay as it is. Most
    // values are paths from the top of the scene; loadScene instead names a template, in the same
    // form as a level root's content.
    return {{"type", "GamePlayUIManager"},
            {"gameOverMenu", "Canvas/gameOverMenu"},
            {"PreGameWon", "Canvas/gameOverMenu/PreGameWon"},
            {"GameFailed", "Canvas/GameFailed"},
            {"statsMenu", kWin},
            {"ButtonGrp1", Path(kLoss, "ButtonGrp1")},
            {"ButtonGrp2", Path(kLoss, "ButtonGrp2")},
            {"StarObject", stars},
            {"CoinsCollectedTxt", "Canvas/Hud/Coins/Count"},
            {"PausePanel", "Canvas/PausePanel"},
            {"scoreTxt", Path(kWin, "ScoreRow/scoreTxt")},
            {"levellabel", "Canvas/Hud/LevelLabel"},
            {"timetakenTxt", Path(kWin, "TimeRow/timetakenTxt")},
            {"CoinsCollGOTxt", Path(kWin, "CoinsRow/CoinsCollGOTxt")},
            {"BottlesLeft", Path(kLoss, "BottlesLeft")},
            {"objectiveMenu", "Canvas/ObjectivePanel"},
            {"_bTxt", Path(kObjective, "Bottles/Value")},
            {"_timertxt", Path(kObjective, "Time/Value")},
            {"_ammotxt", Path(kObjective, "Ammo/Value")},
            {"levellabelTxt", Path(kObjective, "LevelTitle")},
            {"LevelFailRevive", Path(kLoss, "ReviveRing")},
            {"bottleTxt", "Canvas/Hud/Bottles/Count"},
            {"lvl", "LevelNumber"},
            {"_allleveldata", "LevelData"},
            {"_stateData", "CurrentState"},
            {"retrybtn", bottom + "/RetryButton"},
            {"nextbtn", bottom + "/NextButton"},
            {"Awardsbtn", bottom + "/Awards"},
            {"DoubleRewardButton", bottom + "/DoubleReward"},
            {"RateUs", bottom + "/RateUs"},
            {"StatsBottomGrp", bottom},
            {"_playerScript", "Player"},
            {"_timerScript", "Canvas/Hud/Time/TimeLabel"},
            {"infomsg", "NoticeText"},
            {"obstacles", obstacles},
            {"loadScene", {{"template", "LoadingScreen"}}},
            {"nocoinsevent", "NoCoins"},
            {"doubledReward", "DoubleReward"},
            {"RatePanel", "Canvas/RatePanel"},
            {"pauseButton", "Canvas/Hud/PauseButton"}};
}

J GameManager() {
    // A shot runs two actions in turn, the manager's own handling and the weapon's animation; each
    // of the other events has a single action. The listeners are children of the manager, so
    // switching it off would take them along.
    return Object(kManager, {Controller()},
                  {Listener("OnShootListener", "OnShoot",
                            {ManagerAction("OnShootRaise"), Action("Player/View/Weapon", "PlayerAnim", "OnShot")}),
                   Listener("OnBottleHitListener", "OnBottleHit", {ManagerAction("OnBottleDestroy")}),
                   Listener("TimeUpListener", "TimerGameOver", {ManagerAction("GameLost")}),
                   Listener("ReviveListener", "ReviveEvent", {ManagerAction("Revive")}),
                   Listener("DoubleRewardListener", "DRewardEvent", {ManagerAction("DoubleRewardAtGO")})});
}

}  // namespace

J Sun() {
    J sun = Object("Sun", {{{"type", "Light"}, {"lightType", "Directional"}, {"color", Vec(glm::vec4(1.0f, 0.93f, 0.8f, 1.0f))}, {"intensity", 1.15f},
                            {"shadows", true}}});
    // A directional light has no useful position, so these angles alone decide where the shadows
    // fall: a tilt of 48 degrees about x, then -35 about y.
    return Rotate(sun, {48.0f, -35.0f, 0.0f});
}

J BuildLevelScene() {
    std::vector<J> levels;
    // Each root is inactive and holds just a reference to its content file, so the scene stays
    // small however many bottles the levels have.
    for (int n = 1; n <= kLevelCount; ++n) levels.push_back(LevelRoot(n));
    // DataManager gets its total from the same kLevelCount that sizes the list of level roots and
    // the controller's obstacles, which keeps the three in step.
    return {{"objects",
             J::array({Object("DataManager", {{{"type", "DataManager"}, {"totalLevels", kLevelCount}}}), Sun(),
                       Object("Levels", {}, std::move(levels)), BuildPlayer(), GameManager(), BuildCanvas()})}};
}

}  // namespace levelgen
