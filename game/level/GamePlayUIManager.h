#pragma once
// The one controller of a level in play. It sets the level up, keeps the level's coins
// and score, checks after every shot whether the level is won or the ammunition spent,
// toggles pause, runs the win sequence and the loss with its revive offer, pays the
// rewards and leaves the level. It hears of shots, broken bottles, the end of the time
// and paid videos only through channels bound in the level scene, and most of its
// operations are bound to buttons there.
//
// Frame by frame:
//   created            state OBJECTIVE; the root of this level (obstacles[lvl - 1]) on
//   first frame        banner, bottle count, objective panel and labels; a level number
//                      without a root (0 is the menu's) leaves for the menu instead
//   frame tick         the pause button shows only in play; the back key (a pad's B)
//                      pauses, resumes or closes the rate prompt; a pad's Start pauses
//                      or resumes
//   OnShootRaise       after-shot check at the end of that frame (a later shot replaces it)
//   win                SaveWin in the frame the state becomes GAMEWIN: stars, bonuses,
//                      wallet and saves; then GameWin shows what was saved: labels, banner,
//                      stars one by one, count-ups, end buttons, rate prompt, analytics,
//                      achievements
//   loss               GameLost, then WaitCounter: the 7 s revive offer, then GAMEOVER
//   leaving            Next or Home act once; later presses in the same level do nothing
//
// Single instances it calls: the ads manager, analytics sender and games services through
// their interfaces (game/services), the save store, the sound-effects and music players.
// Where a call depends on one existing it is skipped without it.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameState.h"

namespace glassfire {

class Floatvariable;
class GameEvent;
class PlayerController;
class StringVariable;
class timer;
namespace Vessamar::Core {
class LevelData;
struct level;
}  // namespace Vessamar::Core

class GamePlayUIManager : public gf::Component {
public:
    // ---- set in the scene
    gf::Prefab loadScene;                    // the scene-loading overlay to copy in
    gf::Ref<gf::GameObject> gameOverMenu;    // win screen
    gf::Ref<gf::GameObject> PreGameWon;      // the banner that opens it
    gf::Ref<gf::GameObject> GameFailed;      // loss screen with the revive offer
    gf::Ref<gf::GameObject> statsMenu;       // statistics block of the win screen
    gf::Ref<gf::GameObject> ButtonGrp1;      // buttons while the revive offer runs
    gf::Ref<gf::GameObject> ButtonGrp2;      // buttons once the loss is final
    std::vector<gf::Ref<gf::Animation>> StarObject;  // one per star, played in order
    gf::Ref<gf::Text> CoinsCollectedTxt;     // coins of this level
    gf::Ref<gf::GameObject> PausePanel;
    gf::Ref<gf::Text> scoreTxt;              // win screen
    gf::Ref<gf::Text> levellabel;            // "Level n"
    gf::Ref<gf::Text> timetakenTxt;          // win screen
    gf::Ref<gf::Text> CoinsCollGOTxt;        // coins counted up on the end screen
    gf::Ref<gf::Text> BottlesLeft;           // loss screen
    gf::Ref<gf::GameObject> objectiveMenu;   // shown when the level opens
    gf::Ref<gf::Text> _bTxt;                 // objective panel: bottles
    gf::Ref<gf::Text> _timertxt;             // objective panel: seconds
    gf::Ref<gf::Text> _ammotxt;              // objective panel: cartridges
    gf::Ref<gf::Text> levellabelTxt;         // objective panel: "Level n"
    gf::Ref<gf::Image> LevelFailRevive;      // the revive countdown ring (fill 0..1)
    gf::Ref<gf::Text> bottleTxt;             // bottles standing, during play
    Floatvariable* lvl = nullptr;            // level number, 1-based
    Vessamar::Core::LevelData* _allleveldata = nullptr;
    GameState* _stateData = nullptr;
    std::string IOSrateUrl;                  // another store's link; not read here
    gf::Ref<gf::GameObject> retrybtn;
    gf::Ref<gf::GameObject> nextbtn;
    gf::Ref<gf::GameObject> Awardsbtn;
    gf::Ref<gf::GameObject> DoubleRewardButton;
    gf::Ref<gf::GameObject> RateUs;
    gf::Ref<gf::CanvasGroup> StatsBottomGrp;  // the win screen's bottom row of buttons
    gf::Ref<PlayerController> _playerScript;
    gf::Ref<timer> _timerScript;
    StringVariable* infomsg = nullptr;       // text of the next notice
    std::vector<gf::Ref<gf::GameObject>> obstacles;  // one root per level; index = level - 1
    GameEvent* nocoinsevent = nullptr;       // a coin revive asked for without 500 coins
    GameEvent* doubledReward = nullptr;      // held; nothing raises it
    gf::Ref<gf::GameObject> RatePanel;       // the rate-us prompt
    gf::Ref<gf::GameObject> pauseButton;     // shown only while PLAYING or PAUSE

    // ---- bound in the scene
    void onPause();
    void Next(int Lvlincrement);  // 1 the next level, 0 the same again
    void Home();
    void OnBottleDestroy();
    void OnShootRaise();
    void GameLost();
    void Revive();
    void RevivebyCoins();
    void ShowrewardedvideoAd();
    void ShowDoublerewardedvideoAd();
    void DoubleRewardAtGO();
    void callAchievement();
    void ShowInterstitials();  // kept for bindings that name it: shows nothing
    void savedatacloud();
    void OnRateUs();

    // This level's counters (tests, the driver and the autoplay read them).
    int levelCoins() const { return coins; }
    int levelScore() const { return score; }

    static void Reflect(gf::TypeBuilder<GamePlayUIManager>& t);

    void OnApplicationPause(bool paused) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // What a win earned, saved the moment the level is won and then shown by GameWin.
    struct WinResult {
        int stars = 0;
        int secondsTaken = 0;
        int scoreBefore = 0;  // the count-up starts here; `score` holds the total
    };

    // Sequences.
    gf::Sequence AfterShotCheck();
    gf::Sequence _pasue();
    gf::Sequence _nextfunc(int Lvlincrement);
    gf::Sequence _Homefunc();
    gf::Sequence GameWin(WinResult result);
    gf::Sequence ShowStars(int stars);
    gf::Sequence WaitCounter();
    gf::Sequence doublerewardEfx();

    WinResult SaveWin();
    void OnBackKey();
    bool InPlay() const;  // PLAYING or PAUSE
    // Starts leaving the level once; false (and nothing done) when it is leaving already.
    bool StartLeaving();
    bool HasLevelRoot() const;

    // Helpers. A reference the scene left empty is logged once per field, then skipped.
    int CountBottles() const;
    int LevelNumber() const;
    GAMESTATE State() const;
    void SetState(GAMESTATE state);
    const Vessamar::Core::level* LevelRecord() const;
    PlayerController* Player();
    timer* Timer();
    // Both take one of this component's fields and name it when it is not set.
    void SetLabel(const gf::Ref<gf::Text>& label, const std::string& text);
    void SetShown(const gf::Ref<gf::GameObject>& object, bool shown);
    std::string_view FieldName(const void* member) const;
    void Missing(std::string_view field, std::string_view consequence = "skipped");
    // Copies in the loading overlay; without one, loads the scene the level number selects.
    void LoadSceneForLevelNumber();
    // Level records in the saved record (without a store, one per level root).
    int LevelsOnMap() const;
    // Stars summed over the level records before the last level root (0 without a store).
    int CollectedStars() const;

    std::int32_t coins = 0;        // earned in this level
    std::int32_t score = 0;
    gf::SequenceHandle counter;    // the revive offer while it runs
    std::int32_t extraBullet = 0;  // ammunition granted by revives in this level
    std::int32_t extraTime = 0;    // seconds granted by revives in this level
    gf::SequenceHandle gameoverCheck;  // the after-shot check while it runs
    bool leaving_ = false;             // Next or Home has started; the level is being replaced
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace glassfire
