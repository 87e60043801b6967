/*
 * Builds a small three-level scene from JSON and drives it as a player's shots would, without
 * aiming or physics. SetUp registers the player component and creates the events and the star clip
 * that the scene refers to by name, so it has to run before Open loads the scene. Open then picks
 * the level and caches the components that tests inspect, and Play goes on straight to the playing
 * state. Shoot changes the player's counters and raises the same events the scene's listeners are
 * bound to, so the level controller reacts through its normal wiring. Label and Shown read the
 * outcome back from the scene by path.
 */
#include "tests/game/LevelSceneFixture.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/scene/Asset.h"

namespace glassfire::test {
namespace {

// Object references are paths from the scene root, so renaming or moving an object means updating
// each path that names it, here and in the tests. Level1 holds three tagged bottles and an
// untagged shelf that must not count as one, Level2 a single bottle and Level3 none. The listeners
// under Bindings route each event to a controller method, except NoCoins, which goes to a Tally so
// that tests can count how often it was raised.
constexpr const char* kScene = R"({"objects": [
  {"name": "Store", "components": [{"type": "DataManager", "totalLevels": 3}]},
  {"name": "Sfx", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "SfxManager"}]},
  {"name": "Ui", "children": [
    {"name": "Hud", "children": [
      {"name": "PauseButton"},
      {"name": "Bottles", "components": [{"type": "Text"}]},
      {"name": "Coins", "components": [{"type": "Text"}]},
      {"name": "Ammo", "components": [{"type": "Text"}]},
      {"name": "Level", "components": [{"type": "Text"}]},
      {"name": "Time", "components": [{"type": "Text"},
        {"type": "timer", "data": "Levels", "lvl": "LevelNumber", "stateData": "State", "gameOver": "TimeUp"}]}]},
    {"name": "Objective", "active": false, "children": [
      {"name": "Bottles", "components": [{"type": "Text"}]},
      {"name": "Seconds", "components": [{"type": "Text"}]},
      {"name": "Cartridges", "components": [{"type": "Text"}]},
      {"name": "Level", "components": [{"type": "Text"}]}]},
    {"name": "Pause", "active": false},
    {"name": "Won", "active": false, "children": [
      {"name": "Banner", "active": false},
      {"name": "Stats", "children": [
        {"name": "Score", "components": [{"type": "Text"}]},
        {"name": "TimeTaken", "components": [{"type": "Text"}]},
        {"name": "CoinsUp", "components": [{"type": "Text"}]},
        {"name": "Star0", "components": [{"type": "Animation", "clip": "test_star", "playAutomatically": false}]},
        {"name": "Star1", "components": [{"type": "Animation", "clip": "test_star", "playAutomatically": false}]},
        {"name": "Star2", "components": [{"type": "Animation", "clip": "test_star", "playAutomatically": false}]}]},
      {"name": "Bottom", "components": [{"type": "CanvasGroup"}], "children": [
        {"name": "Retry"}, {"name": "Next"}, {"name": "Awards"},
        {"name": "Double", "active": false}, {"name": "Rate"}]}]},
    {"name": "Failed", "active": false, "children": [
      {"name": "Left", "components": [{"type": "Text"}]},
      {"name": "Ring", "components": [{"type": "Image"}]},
      {"name": "Offer"}, {"name": "Final", "active": false}]},
    {"name": "RatePrompt", "active": false},
    {"name": "Loader", "active": false}]},
  {"name": "Player", "components": [{"type": "PlayerController", "data": "Levels", "lvlNo": "LevelNumber",
    "stateData": "State", "onShoot": "Shot", "onBottleHit": "BottleHit", "_ammoTxt": "Ui/Hud/Ammo"}]},
  {"name": "Roots", "children": [
    {"name": "Level1", "active": false, "children": [
      {"name": "Bottle0", "tag": "bottle"}, {"name": "Bottle1", "tag": "bottle"}, {"name": "Bottle2", "tag": "bottle"},
      {"name": "Shelf", "tag": "Untagged"}]},
    {"name": "Level2", "active": false, "children": [{"name": "Bottle0", "tag": "bottle"}]},
    {"name": "Level3", "active": false}]},
  {"name": "Controller", "components": [{"type": "GamePlayUIManager",
    "loadScene": "Ui/Loader",
    "gameOverMenu": "Ui/Won", "PreGameWon": "Ui/Won/Banner", "GameFailed": "Ui/Failed", "statsMenu": "Ui/Won/Stats",
    "ButtonGrp1": "Ui/Failed/Offer", "ButtonGrp2": "Ui/Failed/Final",
    "StarObject": ["Ui/Won/Stats/Star0", "Ui/Won/Stats/Star1", "Ui/Won/Stats/Star2"],
    "CoinsCollectedTxt": "Ui/Hud/Coins", "PausePanel": "Ui/Pause", "scoreTxt": "Ui/Won/Stats/Score",
    "levellabel": "Ui/Hud/Level", "timetakenTxt": "Ui/Won/Stats/TimeTaken", "CoinsCollGOTxt": "Ui/Won/Stats/CoinsUp",
    "BottlesLeft": "Ui/Failed/Left", "objectiveMenu": "Ui/Objective", "_bTxt": "Ui/Objective/Bottles",
    "_timertxt": "Ui/Objective/Seconds", "_ammotxt": "Ui/Objective/Cartridges", "levellabelTxt": "Ui/Objective/Level",
    "LevelFailRevive": "Ui/Failed/Ring", "bottleTxt": "Ui/Hud/Bottles",
    "lvl": "LevelNumber", "_allleveldata": "Levels", "_stateData": "State",
    "retrybtn": "Ui/Won/Bottom/Retry", "nextbtn": "Ui/Won/Bottom/Next", "Awardsbtn": "Ui/Won/Bottom/Awards",
    "DoubleRewardButton": "Ui/Won/Bottom/Double", "RateUs": "Ui/Won/Bottom/Rate", "StatsBottomGrp": "Ui/Won/Bottom",
    "_playerScript": "Player", "_timerScript": "Ui/Hud/Time", "infomsg": "Notice",
    "obstacles": ["Roots/Level1", "Roots/Level2", "Roots/Level3"],
    "nocoinsevent": "NoCoins", "RatePanel": "Ui/RatePrompt", "pauseButton": "Ui/Hud/PauseButton"}]},
  {"name": "Bindings", "children": [
    {"name": "OnShot", "components": [{"type": "GameEventListener", "Event": "Shot",
      "Response": [{"target": "Controller", "component": "GamePlayUIManager", "op": "OnShootRaise"}]}]},
    {"name": "OnHit", "components": [{"type": "GameEventListener", "Event": "BottleHit",
      "Response": [{"target": "Controller", "component": "GamePlayUIManager", "op": "OnBottleDestroy"}]}]},
    {"name": "OnTimeUp", "components": [{"type": "GameEventListener", "Event": "TimeUp",
      "Response": [{"target": "Controller", "component": "GamePlayUIManager", "op": "GameLost"}]}]},
    {"name": "OnRevive", "components": [{"type": "GameEventListener", "Event": "ReviveEvent",
      "Response": [{"target": "Controller", "component": "GamePlayUIManager", "op": "Revive"}]}]},
    {"name": "OnDoubleReward", "components": [{"type": "GameEventListener", "Event": "DoubleRewardEvent",
      "Response": [{"target": "Controller", "component": "GamePlayUIManager", "op": "DoubleRewardAtGO"}]}]},
    {"name": "OnNoCoins", "components": [{"type": "Tally"}, {"type": "GameEventListener", "Event": "NoCoins",
      "Response": [{"target": "Bindings/OnNoCoins", "component": "Tally", "op": "Add"}]}]}]}]})";

}  // namespace

void LevelSceneTest::SetUp() {
    // The base fixture goes first, since the steps below add to the registry and asset database it
    // works with.
    LevelflowTest::SetUp();
    // The scene names this type in its JSON, so it must be registered before Open parses it.
    gf::Registry::Instance().Add<PlayerController>("PlayerController");
    auto& db = gf::AssetDatabase::Instance();
    // The scene's PlayerController and listeners refer to these two events by the names given
    // here; the pointers are kept so that Shoot can raise the same objects.
    shot = db.Create<GameEvent>("Shot");
    bottleHit = db.Create<GameEvent>("BottleHit");
    gf::AnimationClip star;
    star.name = "test_star";
    // A short clip lets the three star animations finish within a few frames of test time.
    star.length = 0.2f;
    gf::anim::AddClip(star);
    // Three records, matching totalLevels and the three obstacle roots in the scene.
    SetLevels({{30, 30}, {30, 30}, {30, 30}});
}

void LevelSceneTest::Open(int n) {
    // Set before the scene is added, so components that read the level number while starting see
    // n.
    levelNumber->value = n;
    AddScene(kScene);
    level = world().FindByPath("Controller")->GetComponent<GamePlayUIManager>();
    player = world().FindByPath("Player")->GetComponent<PlayerController>();
    clock = world().FindByPath("Ui/Hud/Time")->GetComponent<timer>();
    // The DataManager belongs to the scene's Store object, so this can be read only after
    // AddScene.
    store = DataManager::instance.get();
    noCoinsTally = world().FindByPath("Bindings/OnNoCoins")->GetComponent<Tally>();
    // ASSERT returns from the enclosing function, which must be void; it ends Open and not the
    // calling test.
    ASSERT_TRUE(level && player && clock && store && noCoinsTally);
    Frame();
}

void LevelSceneTest::Play(int n) {
    Open(n);
    // The state is set directly, without pressing anything on the objective panel.
    state->gameState(GAMESTATE::PLAYING);
}

// Fires one cartridge that breaks the given number of bottles; 0 makes it a miss. In level 1,
// Shoot(2) takes one cartridge, raises Shot once, destroys two bottles with a BottleHit for each,
// and leaves the third standing. Asking for more than are standing breaks those there are and does
// not count as a miss.
void LevelSceneTest::Shoot(int breaks) {
    --player->ammoCount;
    if (breaks == 0) ++player->missedCount;
    // The counters change before the event, so listeners that read the player see the state after
    // the shot.
    shot->Raise();
    for (gf::GameObject* bottle : world().FindObjectsWithTag("bottle")) {
        if (breaks == 0) break;
        // A bottle destroyed by an earlier shot in the same frame may still be listed; skipping it
        // keeps it from using up a break or raising a second hit.
        if (bottle->destroyed()) continue;
        // Destroyed before the event, so a listener already finds this bottle marked as gone.
        world().Destroy(bottle);
        bottleHit->Raise();
        --breaks;
    }
}

// Use Shoot alone to put several shots into one frame, and this when the scene should update after
// the shot.
void LevelSceneTest::ShootAndFrame(int breaks) {
    Shoot(breaks);
    Frame();
}

// A wrong path records a failure and gives an empty string instead of dereferencing null, so the
// test carries on and reports its other checks too.
std::string LevelSceneTest::Label(const std::string& path) {
    gf::GameObject* object = world().FindByPath(path);
    gf::Text* text = object ? object->GetComponent<gf::Text>() : nullptr;
    if (!text) ADD_FAILURE() << "no label at " << path;
    return text ? text->text : std::string();
}

// Tells the object's own flag, not whether it can be seen: Ui/Won/Stats reads as shown even while
// its parent Ui/Won is inactive. To check that a panel is open, ask for the object that is
// switched.
bool LevelSceneTest::Shown(const std::string& path) {
    gf::GameObject* object = world().FindByPath(path);
    if (!object) ADD_FAILURE() << "no object at " << path;
    return object && object->activeSelf();
}

}  // namespace glassfire::test
