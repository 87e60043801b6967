/*
 * Places and arms the player for the level, then turns fire and scope input into shots, a zoom and
 * their feedback. OnCreate prepares the buttons, and OnStart applies the level record and shows
 * the chosen gun. Each frame polls keyboard and pad and eases the field of view. An accepted Shot
 * casts a ray from _cam; on a bottle it stores the hit in finalshotCast, hitpoint and
 * bottleOnshot, and OnFinalShot and its helpers work from those fields, so they must be filled
 * first.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SfxManager.h"
#include "game/player/ControlHand.h"
#include "game/player/ShotTargets.h"
#include "game/save/DataManager.h"
#include "game/services/AdsService.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/GameState.h"
#include "game/state/LevelData.h"

namespace glassfire {
namespace {

constexpr float kShotRange = 200.0f;        // world units
constexpr double kGlassSoundDelay = 0.125;  // seconds of game clock after the hit
constexpr const char* kBottleTag = "bottle";

// The one-off shake of every shot.
constexpr float kShakeMagnitude = 0.05f;
constexpr float kShakeRoughness = 2.0f;
constexpr float kShakeFadeIn = 0.0f;    // seconds
constexpr float kShakeFadeOut = 0.8f;   // seconds

}  // namespace

void PlayerController::Reflect(gf::TypeBuilder<PlayerController>& t) {
    t.Field("onShoot", &PlayerController::onShoot)
        .Field("onBottleHit", &PlayerController::onBottleHit)
        .Field("bottleParticle", &PlayerController::bottleParticle)
        .Field("gunCamera", &PlayerController::gunCamera)
        .Field("gunCamera2", &PlayerController::gunCamera2)
        .Field("timeGap", &PlayerController::timeGap)
        .Field("_cam", &PlayerController::_cam)
        .Field("stateData", &PlayerController::stateData)
        .Field("fovSpeed", &PlayerController::fovSpeed)
        .Field("defaultFov", &PlayerController::defaultFov)
        .Field("aimFov", &PlayerController::aimFov)
        .Field("ammoCount", &PlayerController::ammoCount)
        .Field("_ammoTxt", &PlayerController::_ammoTxt)
        .Field("GunBody", &PlayerController::GunBody)
        .Field("GunMagazine", &PlayerController::GunMagazine)
        .Field("GunSlider", &PlayerController::GunSlider)
        .Field("data", &PlayerController::data)
        .Field("lvlNo", &PlayerController::lvlNo)
        .Field("BrokenGlass", &PlayerController::BrokenGlass)
        .Field("CanvasRect", &PlayerController::CanvasRect)
        .Field("uiElement", &PlayerController::uiElement)
        .Field("uiAnimation", &PlayerController::uiAnimation)
        .Field("scopeBtn", &PlayerController::scopeBtn)
        .Field("scopeView", &PlayerController::scopeView)
        .Field("fireBtn", &PlayerController::fireBtn)
        .Field("aimimg", &PlayerController::aimimg)
        .Field("missedCount", &PlayerController::missedCount)
        .Op("Shot", &PlayerController::Shot)
        .Op("ScopeOnOff", &PlayerController::ScopeOnOff)
        .Op("OnFinalShot", &PlayerController::OnFinalShot);
}

void PlayerController::OnCreate() {
    // An interstitial that opened on the way into the level leaves its overlay up.
    if (AdsService* ads = AdsService::Live(); ads && ads->adloadimg && ads->adloadimg->activeSelf())
        ads->adloadimg->SetActive(false);
    // The saved control type decides which side the fire and scope buttons are laid out on.
    LayOutShotButtons(scopeBtn.get(), fireBtn.get(), ControlsOnLeft(SavedControlType()));
    if (scopeView) scopeView->SetActive(isScopeOn);
    // Capture takes the button's present colours as the unlit look, so it has to come before the
    // first Show(true).
    if (scopeBtn) scopeLook_.Capture(scopeBtn->gameObject());
}

void PlayerController::OnStart() {
    if (!stateData) gf::log::Error("{}: PlayerController has no current-state asset (stateData); it never fires", gameObject().path());
    PlaceAndArm();
    ShowSelectedGun();
}

void PlayerController::PlaceAndArm() {
    // Zero-based, while Record takes the level number. Level 5 gives index 4 and asks for record
    // 5; the menu's 0 gives -1, is raised to 0 and asks for record 1.
    int index = 0;
    if (!lvlNo) {
        gf::log::Error("{}: PlayerController has no level-number asset (lvlNo); level 1's record is used",
                       gameObject().path());
    } else {
        // The menu's number (0) places the player as in level 1, and leaves the number
        // alone: the level controller takes such a scene back to the menu.
        index = std::max(lvlNo->value - 1, 0);
    }
    if (!data)
        gf::log::Error("{}: PlayerController has no level records (data); the player stays as placed", gameObject().path());
    // A missing record is logged by LevelData; the player keeps its scene pose and ammunition.
    if (const Vessamar::Core::level* record = data ? data->Record(index + 1) : nullptr) {
        transform().SetPosition(record->mPos);
        transform().SetLocalEulerAngles(record->mRot);
        ammoCount = record->ammoCount;
    }
    ShowAmmo();
}

// One index picks the body, magazine and slider alike, so the three lists must keep the guns in
// the same order. Without a save store gun 0 is shown.
void PlayerController::ShowSelectedGun() {
    const int selected = DataManager::instance ? DataManager::instance->BigData.selectedGun : 0;
    if (GunMagazine.size() != GunBody.size() || GunSlider.size() != GunBody.size())
        gf::log::Error("{}: the gun part lists differ in length (GunBody {}, GunMagazine {}, GunSlider {})",
                       gameObject().path(), GunBody.size(), GunMagazine.size(), GunSlider.size());
    const auto show = [selected](std::vector<gf::Ref<gf::GameObject>>& parts) {
        // Each list is walked to its own length, so lists of unequal size are logged but still
        // handled. An index beyond a list hides every part in it.
        for (std::size_t j = 0; j < parts.size(); ++j)
            if (parts[j]) parts[j]->SetActive(int(j) == selected);
    };
    show(GunBody);
    show(GunMagazine);
    show(GunSlider);
}

void PlayerController::ShowAmmo() {
    if (_ammoTxt) _ammoTxt->text = std::to_string(ammoCount);
}

// Key and pad presses go through the same Shot and ScopeOnOff as the registered operations, so the
// ammunition, state and cooldown checks hold for them too. The field of view is eased last, so a
// scope toggled by the pad begins to zoom in the same frame.
void PlayerController::OnUpdate() {
    // The keyboard's and the pad's fire and scope, beside the on-screen buttons.
    if (gf::input::GetKeyDown("space") || gf::input::GetPadButtonDown(gf::PadButton::RightTrigger)) Shot();
    if (gf::input::GetPadButtonDown(gf::PadButton::LeftTrigger)) ScopeOnOff();
    EaseFieldOfView();
}

void PlayerController::EaseFieldOfView() {
    if (!gunCamera) return;
    const float target = isScopeOn ? aimFov : defaultFov;
    // The clamp keeps a long frame from overshooting the target. With fovSpeed 10 and a frame of
    // 0.02 s the share is 0.2, so a view at 60 heading for 30 moves to 54.
    const float t = std::clamp(fovSpeed * world().time().deltaTime, 0.0f, 1.0f);
    gunCamera->fieldOfView += (target - gunCamera->fieldOfView) * t;
}

// Flips the flag, the overlay and the button's look at once; the zoom itself follows over the next
// frames in EaseFieldOfView, which reads the same flag.
void PlayerController::ScopeOnOff() {
    isScopeOn = !isScopeOn;
    if (scopeView) scopeView->SetActive(isScopeOn);
    scopeLook_.Show(isScopeOn);
}

// Refuses the press outright when there is no ammunition, play is not running or the cooldown has
// not passed. Once accepted, the shot costs a round and shakes the view whatever the ray meets,
// even when _cam is missing.
void PlayerController::Shot() {
    if (ammoCount <= 0 || !stateData || stateData->gameState() != GAMESTATE::PLAYING) return;
    const double now = world().time().gameClock;
    // Equality is refused as well: with timeGap 1, a shot at 20.0 allows the next one only after
    // 21.0.
    if (now <= timeStamp) return;

    if (aimimg) aimimg->Play();
    timeStamp = now + timeGap;
    // Raised before the ray is cast, so listeners hear of every accepted shot and cannot yet know
    // whether it hit.
    if (onShoot) onShoot->Raise();

    if (!_cam) {
        gf::log::Error("{}: PlayerController has no aiming eye (_cam); the shot hits nothing", gameObject().path());
    } else {
        const gf::Transform& eye = _cam->transform();
        if (std::optional<gf::RaycastHit> hit = gf::Raycast(world(), eye.position(), eye.forward(), kShotRange)) {
            if (hit->collider && hit->collider->tag() == kBottleTag) {
                // Two objects are kept because they may differ: the rigidbody's object supplies
                // the name and pose for the broken pieces, while the object the ray reports is the
                // one destroyed.
                finalshotCast = hit->rigidbodyObject();
                hitpoint = hit->point;
                bottleOnshot = hit->gameObject();
                OnFinalShot();
            } else {
                ++missedCount;
            }
        }
    }

    // Taken off after the events, so onShoot and onBottleHit are raised while ammoCount still
    // includes the round being fired.
    --ammoCount;
    ShowAmmo();
    ShakeCamera();
}

// Takes no arguments and acts on the hit that Shot stored last. It is also registered as an
// operation, so a call from elsewhere reuses those stored values.
void PlayerController::OnFinalShot() {
    if (onBottleHit) onBottleHit->Raise();
    if (gunCamera2 && !gunCamera2->activeSelf()) gunCamera2->SetActive(true);
    if (bottleOnshot) world().Destroy(bottleOnshot.get());
    // Only the sound waits; the pieces, particles and marker below follow without delay.
    StartSequence(GlassSoundLater());
    BreakBottle();
    if (!bottleParticle.empty()) world().Instantiate(bottleParticle, hitpoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    MoveHitMarker();
}

gf::Sequence PlayerController::GlassSoundLater() {
    co_await gf::Wait(kGlassSoundDelay);
    // Looked up after the wait, so a sound manager that is absent by then simply means no sound.
    if (SfxManager::_instance) SfxManager::_instance->_Glassbroken();
}

// The number in the bottle's name selects the entry of BrokenGlass, and the pieces appear at the
// bottle's own position and rotation rather than at the hit point.
void PlayerController::BreakBottle() {
    if (!finalshotCast) return;
    const std::optional<int> number = BrokenGlassNumber(finalshotCast->name);
    if (!number) return;  // a bottle without a number breaks without pieces
    // The size is tested before the entry is read. With 4 entries, number 3 is looked up, while
    // number 4 is logged and leaves no pieces.
    if (*number >= int(BrokenGlass.size()) || BrokenGlass[std::size_t(*number)].empty()) {
        gf::log::Error("{}: bottle '{}' asks for broken glass {}, which BrokenGlass ({} entries) does not have",
                       gameObject().path(), finalshotCast->path(), *number, BrokenGlass.size());
        return;
    }
    const gf::Transform& bottle = finalshotCast->transform();
    world().Instantiate(BrokenGlass[std::size_t(*number)], bottle.position(), bottle.rotation());
}

void PlayerController::MoveHitMarker() {
    if (!uiElement || !CanvasRect) return;
    gf::Camera* main = gf::Camera::Main(world());
    if (!main) {
        gf::log::Warn("{}: no main camera to place the hit marker with", gameObject().path());
        return;
    }
    // Turns the world-space hit point into a position on the canvas, using the main camera and the
    // canvas size, since the marker is placed in local coordinates.
    uiElement->SetLocalPosition(CanvasPosition(*main, CanvasRect->rect().size, hitpoint));
    if (uiAnimation) uiAnimation->Play();
}

void PlayerController::ShakeCamera() {
    gf::CameraShake* shake = world().FindObjectOfType<gf::CameraShake>();
    if (!shake) {
        // The scene is searched again at every shot, so a shake component added later is found;
        // the flag limits the warning to the first failure.
        if (!reportedNoShake_) gf::log::Warn("{}: no CameraShake in the scene; shots do not shake the view", gameObject().path());
        reportedNoShake_ = true;
        return;
    }
    shake->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
}

}  // namespace glassfire
