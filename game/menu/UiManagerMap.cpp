// The level map: lay-out from the saved record, the current level, the map camera's
// place, and starting a level.
#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/menu/LevelButton.h"
#include "game/menu/MapRules.h"
#include "game/menu/UiManager.h"
#include "game/save/DataManager.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/state/Floatvariable.h"

namespace glassfire {
namespace {

// Paints the level map from the saved record, points the camera at the current level and hands a
// chosen level to the level scene. A lay-out is a coroutine: the starters stop the previous run,
// then Layout paints the buttons, pauses, and goes on to mark the current level and the paths. It
// keeps the current record index in _ActiveLevel, which OnPlayBtn later uses to place the camera.
// Record indexes count from 0, while the level numbers passed to LevelBtn count from 1.
constexpr const char* kCampanIndexKey = "campanIndex";
constexpr const char* kLevelReachedKey = "levelreached";
constexpr float kCompletedScale = 0.9f;
constexpr float kOpenedScale = 0.8f;
constexpr float kMapLeftX = 0.0f, kMapRightX = 134.0f;  // camera x range of the map
constexpr int kLevelSceneIndex = 2;

}  // namespace

// Gives a record index, or -1 without a store; Layout turns a negative index into 0 before using
// it on the buttons.
int UiManager::getActiveLevelNo() const {
    DataManager* store = Store("getActiveLevelNo");
    return store ? ActiveLevelNo(store->BigData.LevelsData) : -1;
}

// The normal lay-out: the current level and the opened end both come from the level records.
gf::Sequence UiManager::LoopLevels() {
    const DataManager* store = Store("LoopLevels");
    return Layout(getActiveLevelNo(), store ? OpenedEnd(store->BigData.LevelsData) : CloseValue(-1), false);
}

// The test lay-out takes the current level from the levelreached preference, not from the records,
// and its close value from the number of records.
gf::Sequence UiManager::LoopLevels2() {
    const DataManager* store = Store("LoopLevels2");
    const int records = store ? int(store->BigData.LevelsData.size()) : 0;
    return Layout(gf::Preferences::Instance().GetInt(kLevelReachedKey, 0), CloseValue(records), true);
}

// The previous run may be paused halfway through Layout. Without the stop it would resume later
// and mark its own level and paths over the new lay-out.
void UiManager::StartLoopLevels() {
    layout_.Stop();
    layout_ = StartSequence(LoopLevels());
}

void UiManager::StartLoopLevels2() {
    layout_.Stop();
    layout_ = StartSequence(LoopLevels2());
}

void UiManager::StartLayout() {
    const DataManager* store = DataManager::instance.get();
    if (store && store->_istesting) StartLoopLevels2();
    else StartLoopLevels();
}

// Runs in two parts around a short wait. The parameters are passed by value because the coroutine
// still needs them after the caller has gone on.
gf::Sequence UiManager::Layout(int activeLevel, int closeValue, bool testLayout) {
    _ActiveLevel = activeLevel;
    const DataManager* store = Store(testLayout ? "LoopLevels2" : "LoopLevels");
    const int records = store ? int(store->BigData.LevelsData.size()) : 0;
    if (records > int(lvlImages.size()))
        gf::log::Error("{}: UiManager.lvlImages has {} level buttons for {} records; the rest stay as they are",
                       gameObject().path(), lvlImages.size(), records);
    // Bounded by the shorter list: 60 records and 50 buttons paint 50 buttons. Without a store
    // records is 0, so ApplyButtonLook is never entered without one.
    for (int j = 0; j < std::min(records, int(lvlImages.size())); ++j) ApplyButtonLook(j, activeLevel, closeValue);

    // Control returns to the caller here, so code right after a starter cannot count on the
    // current level being marked or the paths being shown yet.
    co_await gf::Wait(0.01);

    // Integer division drops the remainder, so a part of a section adds nothing to the count. The
    // test lay-out uses a fixed value instead.
    const int opened = testLayout ? kTestCampanIndex : closeValue / kSectionSize;
    gf::Preferences::Instance().SetInt(kCampanIndexKey, opened);
    // Must come before MarkCurrentLevel, which checks only the upper bound: -1 would pass that
    // check and index outside lvlImages.
    if (_ActiveLevel < 0) _ActiveLevel = 0;
    MarkCurrentLevel();
    ShowPathSegments(opened, testLayout);
    UpdateCoins();
}

// The index must be valid in both lvlImages and LevelsData, and the store must exist; the loop in
// Layout ensures all three. An unset button is logged and skipped, so the others are still
// painted.
void UiManager::ApplyButtonLook(int recordIndex, int activeLevel, int closeValue) {
    gf::Image* button = lvlImages[std::size_t(recordIndex)].get();
    const Level& record = DataManager::instance->BigData.LevelsData[std::size_t(recordIndex)];
    if (!button) {
        gf::log::Error("{}: UiManager.lvlImages[{}] is not set; that level's button is skipped", gameObject().path(),
                       recordIndex);
        return;
    }
    gf::GameObject& object = button->gameObject();
    switch (LookOfButton(record.isLevelLocked, recordIndex, activeLevel, closeValue)) {
        case ButtonLook::Completed:
            button->color = completedColor;
            object.SetActive(true);
            object.transform().localScale = glm::vec3(kCompletedScale);
            break;
        case ButtonLook::LockedOpened:
            button->color = lockedColor;
            object.SetActive(true);
            object.transform().localScale = glm::vec3(kOpenedScale);
            break;
        // Changes the colour only: the active state and the scale stay as they were before this
        // lay-out.
        case ButtonLook::LockedHidden:
            button->color = lockedColor;
            break;
    }
    // Follows the record's lock flag rather than the look chosen above, so the button's press and
    // its lock icon agree with the flag LevelOpen checks.
    ShowLock(object, record.isLevelLocked);
    // The star picture is found by position, so reordering the button's children in the scene
    // breaks this.
    gf::GameObject* starHolder = object.child(1);
    gf::Image* stars = starHolder ? starHolder->GetComponent<gf::Image>() : nullptr;
    if (!stars) {
        gf::log::Error("{}: level button {} has no star picture on its child 1", gameObject().path(), object.path());
        return;
    }
    // The star count is itself the index into StarSprites: counts 0 to 3 need four sprites, with
    // the picture for no stars first. Any other count leaves the old picture in place.
    if (record.StarCount < 0 || record.StarCount >= int(StarSprites.size())) {
        gf::log::Error("{}: no star sprite for {} stars (StarSprites has {})", gameObject().path(), record.StarCount,
                       StarSprites.size());
        return;
    }
    stars->sprite = StarSprites[std::size_t(record.StarCount)];
}

// A locked level's button is greyed, shows its lock and takes no press.
void UiManager::ShowLock(gf::GameObject& button, bool locked) {
    if (gf::Button* press = button.GetComponent<gf::Button>()) press->SetInteractable(!locked);
    const LevelButton* look = button.GetComponent<LevelButton>();
    if (look && look->lockIcon) look->lockIcon->SetActive(locked);
}

void UiManager::MarkCurrentLevel() {
    gf::Image* button =
        _ActiveLevel < int(lvlImages.size()) ? lvlImages[std::size_t(_ActiveLevel)].get() : nullptr;
    if (!button) {
        gf::log::Error("{}: UiManager has no level button for the current level (record {})", gameObject().path(),
                       _ActiveLevel);
        return;
    }
    // Replaces the colour ApplyButtonLook gave this button, so the marking has to follow the
    // painting loop.
    button->color = inLevelColor;
    // One player per button for the life of the scene: a later lay-out cannot add another,
    // and then leaves the camera where it is.
    if (button->gameObject().GetComponent<gf::Animation>()) return;
    gf::Animation* player = button->gameObject().AddComponent<gf::Animation>();
    if (!player) return;
    if (!CurrentLvlAnim) gf::log::Error("{}: UiManager.CurrentLvlAnim is not set; the current level is not animated",
                                        gameObject().path());
    // A missing clip has only been logged at this point; the camera is still placed below.
    player->clip = CurrentLvlAnim;
    player->playAutomatically = true;
    setMappos(_ActiveLevel);
}

void UiManager::ShowPathSegments(int openedSections, bool testLayout) {
    // The normal lay-out stops one segment earlier than the test one. With 5 sections, for
    // example, it handles segments 0 to 3 and the test lay-out 0 to 4.
    const int last = testLayout ? kMapSections - 1 : kMapSections - 2;
    for (int p = 0; p <= last; ++p) {
        gf::LineRenderer* path = p < int(MapPaths.size()) ? MapPaths[std::size_t(p)].get() : nullptr;
        if (!path) {
            gf::log::Error("{}: UiManager.MapPaths[{}] is not set; that path segment is skipped", gameObject().path(), p);
            continue;
        }
        const PathLook look = testLayout ? PathLook::Drawn : LookOfPath(p, openedSections);
        // Only the line component is switched off, not its object, because the marker is a child
        // of that object and may have to show while the line does not.
        path->SetEnabled(look == PathLook::Drawn);
        if (gf::GameObject* marker = path->gameObject().child(0)) marker->SetActive(look == PathLook::NextMarker);
    }
}

// Works before the map is visible, and changes nothing on the camera if the camera or the button
// is missing. The analytics property is sent either way.
void UiManager::setMappos(int _activeLevel) {
    gf::Camera* camera = gf::Camera::Main(world());
    gf::Image* button = _activeLevel >= 0 && _activeLevel < int(lvlImages.size())
                            ? lvlImages[std::size_t(_activeLevel)].get()
                            : nullptr;
    if (!camera || !button) {
        gf::log::Error("{}: UiManager.setMappos({}): {}; the map camera stays", gameObject().path(), _activeLevel,
                       camera ? "no such level button" : "no main camera");
    } else {
        // Only x is replaced; y and z stay as read. A button at x 150 puts the camera at 134, and
        // one at -20 puts it at 0.
        glm::vec3 position = camera->transform().position();
        // From the button's layout: the map is usually hidden here, and hidden buttons are not placed.
        position.x = std::clamp(gf::ui::WorldPivotOf(button->gameObject()).x, kMapLeftX, kMapRightX);
        camera->transform().SetPosition(position);
        // Changes the record in memory only; the position is stored with whichever save comes
        // next.
        if (DataManager* store = Store("setMappos")) store->BigData.maplastposition = position;
    }
    // Taken from the member, not from the parameter, and counted from 1: record index 4 is sent as
    // "5".
    AnalyticsService::Get().SetUserProperty("levelscompleted", std::to_string(_ActiveLevel + 1));
}

// Reached from the scene and also by name, one second after a gun is equipped or bought.
void UiManager::OnPlayBtn() {
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_playbtn) ads.ShowCommonInterstitial("Playbtn");
    const int reached = gf::Preferences::Instance().GetInt(kLevelReachedKey, 0);
    if (reached <= 0) LevelBtn(reached + 1);  // nothing won yet: straight into level 1
    Click();
    SetShown(MainScreen, false, "MainScreen");
    SetShown(Bottle3DonScreen, false, "Bottle3DonScreen");
    SetShown(Background, false, "Background");
    // Placed again on each press, because MarkCurrentLevel moves the camera only the first time it
    // marks a button.
    setMappos(_ActiveLevel);
    PushRange({LevelsScreen, LevelselectionScreen});
    gf::Camera* camera = gf::Camera::Main(world());
    if (gf::Animation* move = camera ? camera->gameObject().GetComponent<gf::Animation>() : nullptr) move->Play();
    Funnel("playbtn");
}

// no counts from 1. The lock and range check comes first, so a refused press shows no ad and sends
// no funnel event.
void UiManager::LevelBtn(int no) {
    if (!LevelOpen(no)) return;
    AdsService& ads = AdsService::Get();
    if (ads.Ad_at_levelBtn) ads.ShowCommonInterstitial("Levelbtn");
    Funnel("LevelBtn");
    if (!lvl) {
        gf::log::Error("{}: UiManager.lvl is not set; level {} cannot be handed to the level scene", gameObject().path(), no);
        return;
    }
    // Written before anything is loaded, so the number is in place when the level scene needs it.
    lvl->SetValue(no);
    SetShown(LevelsScreen, false, "LevelsScreen");
    // The scene is loaded here only if no loading screen could be created; otherwise this method
    // leaves the loading to the created object.
    if (loadSceneObj.empty() || !world().Instantiate(loadSceneObj)) {
        gf::log::Error("{}: UiManager.loadSceneObj gave no loading screen; the level scene loads directly",
                       gameObject().path());
        world().LoadScene(kLevelSceneIndex);
    }
}

// Accepts 1 up to the number of records, so an empty record list refuses every level. The range
// test must come before the lookup, where level 1 is records[0].
bool UiManager::LevelOpen(int no) const {
    const DataManager* store = Store("LevelBtn");
    if (!store) return false;
    const std::vector<Level>& records = store->BigData.LevelsData;
    if (no < 1 || no > int(records.size())) {
        gf::log::Error("{}: UiManager.LevelBtn({}): the record has levels 1 to {}; nothing started", gameObject().path(),
                       no, records.size());
        return false;
    }
    if (!records[std::size_t(no - 1)].isLevelLocked) return true;
    gf::log::Info("{}: level {} is locked; nothing started", gameObject().path(), no);
    return false;
}

void UiManager::UpdateLocalData() {
    // The lay-out is queued on the dispatcher rather than run inside this call. The reference is
    // tested when the job runs, since the controller may be gone by then.
    world().dispatcher().Post([self = gf::Ref<UiManager>(this)] {
        if (self) self->StartLayout();
    });
    if (DataManager* store = Store("UpdateLocalData")) store->SaveData();
}

}  // namespace glassfire
