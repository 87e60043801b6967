/*
 * Runs the gun's magazine, scope, holster and reloads. OnUpdate drives it: input toggles flags or
 * starts a reload, ReadAnimationState takes the reload and inspect flags from the Animator, and
 * CheckMagazine decides from currentAmmo whether the slider is held back and an automatic reload
 * begins. Delayed effects run as sequences beside the frame tick. The automatic reload keeps its
 * handle in autoReload_, so that a hand reload can cancel it.
 */
#include "game/player/HandgunScript.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/state/GameEvent.h"

namespace glassfire {
namespace {

constexpr int kSliderLayer = 1;
// Both names are used to play the states and to recognise them in ReadAnimationState, so they must
// match the Animator's states exactly.
constexpr const char* kReloadOutOfAmmo = "Reload Out Of Ammo";
constexpr const char* kReloadAmmoLeft = "Reload Ammo Left";

}  // namespace

int ShootBottleEvent::Subscribe(ShootBottle handler) {
    // Ids count up from 1 and are not reused after Unsubscribe, so an old id cannot remove a later
    // handler.
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void ShootBottleEvent::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void ShootBottleEvent::Invoke(glm::vec3 pos) const {
    // A copy: a handler may unsubscribe while it runs.
    const auto handlers = handlers_;
    // A handler unsubscribed during this round is still called once more if its turn has not come;
    // one added during it waits for the next Invoke.
    for (const auto& [id, handler] : handlers) handler(pos);
}

void HandgunScript::templates::Reflect(gf::Fields<templates>& f) { f.Field("casingPrefab", &templates::casingPrefab); }

void HandgunScript::spawnpoints::Reflect(gf::Fields<spawnpoints>& f) {
    f.Field("casingSpawnPoint", &spawnpoints::casingSpawnPoint);
}

void HandgunScript::soundClips::Reflect(gf::Fields<soundClips>& f) {
    f.Field("shootSound", &soundClips::shootSound)
        .Field("takeOutSound", &soundClips::takeOutSound)
        .Field("holsterSound", &soundClips::holsterSound)
        .Field("reloadSoundOutOfAmmo", &soundClips::reloadSoundOutOfAmmo)
        .Field("reloadSoundAmmoLeft", &soundClips::reloadSoundAmmoLeft)
        .Field("aimSound", &soundClips::aimSound);
}

void HandgunScript::Reflect(gf::TypeBuilder<HandgunScript>& t) {
    using H = HandgunScript;
    t.Field("gunCamera", &H::gunCamera)
        .Field("fovSpeed", &H::fovSpeed)
        .Field("defaultFov", &H::defaultFov)
        .Field("aimFov", &H::aimFov)
        .Field("onBottleHit", &H::onBottleHit)
        .Field("sliderBackTimer", &H::sliderBackTimer)
        .Field("autoReload", &H::autoReload)
        .Field("autoReloadDelay", &H::autoReloadDelay)
        .Field("ammo", &H::ammo)
        .Field("showBulletInMagDelay", &H::showBulletInMagDelay)
        .Field("bulletInMagRenderer", &H::bulletInMagRenderer)
        .Field("randomMuzzleflash", &H::randomMuzzleflash)
        .Field("maxRandomValue", &H::maxRandomValue)
        .Field("enableMuzzleflash", &H::enableMuzzleflash)
        .Field("muzzleParticles", &H::muzzleParticles)
        .Field("enableSparks", &H::enableSparks)
        .Field("sparkParticles", &H::sparkParticles)
        .Field("timeGap", &H::timeGap)
        .Field("muzzleflashLight", &H::muzzleflashLight)
        .Field("lightDuration", &H::lightDuration)
        .Field("mainAudioSource", &H::mainAudioSource)
        .Field("shootAudioSource", &H::shootAudioSource)
        .Field("currentAmmoText", &H::currentAmmoText)
        .Field("shootBtn", &H::shootBtn)
        .Field("scopeBtn", &H::scopeBtn)
        .Field("bottleParticle", &H::bottleParticle)
        .Field("Templates", &H::Templates)
        .Field("Spawnpoints", &H::Spawnpoints)
        .Field("SoundClips", &H::SoundClips)
        .Field("_cam", &H::_cam)
        .Op("Reload", &H::Reload)
        .Op("Scope", &H::Scope)
        .Op("BulletFire", &H::BulletFire);
}

void HandgunScript::OnCreate() {
    anim = GetComponent<gf::Animator>();
    if (!anim) gf::log::Error("{}: HandgunScript has no Animator on its object; the gun does not animate", gameObject().path());
    // The magazine starts full. With a capacity of 0, the first CheckMagazine already finds it
    // empty.
    currentAmmo = ammo;
    if (muzzleflashLight) muzzleflashLight->SetEnabled(false);
}

void HandgunScript::OnStart() {
    // Checked once at the start, so a missing reference gives one log line and not one per frame.
    const std::pair<const char*, bool> required[] = {
        {"gunCamera", bool(gunCamera)}, {"_cam", bool(_cam)}, {"currentAmmoText", bool(currentAmmoText)},
        {"muzzleParticles", bool(muzzleParticles)}, {"sparkParticles", bool(sparkParticles)},
        {"muzzleflashLight", bool(muzzleflashLight)}, {"mainAudioSource", bool(mainAudioSource)},
        {"shootAudioSource", bool(shootAudioSource)}, {"Spawnpoints.casingSpawnPoint", bool(Spawnpoints.casingSpawnPoint)}};
    for (const auto& [name, set] : required)
        if (!set) gf::log::Error("{}: HandgunScript.{} is not set; what it does is skipped", gameObject().path(), name);
    if (shootAudioSource) shootAudioSource->clip = SoundClips.shootSound;
    if (scopeBtn) scopeLook_.Capture(scopeBtn->gameObject());
    if (!shootBtn) {
        gf::log::Error("{}: HandgunScript has no fire button (shootBtn); only the space bar fires", gameObject().path());
        return;
    }
    // Found by the name registered in Reflect; if the two differ, the button gets no listener.
    const gf::OperationInfo* fire = type() ? type()->FindOperation("BulletFire") : nullptr;
    if (fire) shootBtn->onClick.Add(*this, *fire);
}

void HandgunScript::OnUpdate() {
    if (gf::input::GetKeyDown("space") || gf::input::GetPadButtonDown(gf::PadButton::RightTrigger)) BulletFire();
    if (gf::input::GetPadButtonDown(gf::PadButton::LeftTrigger)) Scope();
    // Runs before ReadAnimationState, so the zoom works with the flags of the previous frame and
    // follows a reload or an inspection one frame late.
    EaseFieldOfView();
    // The upper bound is exclusive: from 1 to the default 5, the draw gives 1, 2, 3 or 4.
    if (randomMuzzleflash) randomMuzzleflashValue = gf::random::Range(minRandomValue, maxRandomValue);
    if (currentAmmoText) currentAmmoText->text = std::to_string(currentAmmo) + " / " + std::to_string(ammo);
    ReadAnimationState();
    CheckMagazine();
    if (gf::input::GetKeyDown("t") && anim) anim->SetTrigger("Inspect");
    ToggleHolster();
    // The flags were refreshed earlier in this tick, so R cannot restart a reload that the
    // Animator already shows.
    if (gf::input::GetKeyDown("r") && !isReloading && !isInspecting) {
        Reload();
        // Reload does not clear the "Out Of Ammo Slider" bool; the sequence started here does,
        // after sliderBackTimer.
        StartSliderBack();
    }
}

void HandgunScript::EaseFieldOfView() {
    // Suspended, not switched off, while reloading or inspecting: the zoom comes back after.
    isAiming = isScopeOn && !isReloading && !isInspecting;
    if (anim) anim->SetBool("Aim", isAiming);
    if (!gunCamera) return;
    const float target = isAiming ? aimFov : defaultFov;
    // The share of the remaining distance covered this frame. At rate 15, a 0.02 s frame gives
    // 0.3, taking 40 degrees to 32.5 on the way to 15. A 0.1 s frame would give 1.5 and overshoot,
    // so the clamp makes it land on the target.
    const float t = std::clamp(fovSpeed * world().time().deltaTime, 0.0f, 1.0f);
    gunCamera->fieldOfView += (target - gunCamera->fieldOfView) * t;
}

void HandgunScript::ReadAnimationState() {
    if (!anim) return;
    // The flags follow the state being played, so they drop by themselves when the animation
    // leaves it. Without an Animator they stay false and block nothing.
    const gf::AnimatorStateInfo state = anim->GetCurrentState(0);
    isReloading = state.IsName(kReloadOutOfAmmo) || state.IsName(kReloadAmmoLeft);
    isInspecting = state.IsName("Inspect");
}

void HandgunScript::CheckMagazine() {
    if (currentAmmo > 0) {
        outOfAmmo = false;
        if (anim) anim->SetLayerWeight(kSliderLayer, 0.0f);
        return;
    }
    outOfAmmo = true;
    // This is reached every frame while the magazine is empty. The running() test keeps a pending
    // wait from being started anew each time, and isReloading keeps a new one from starting during
    // a reload animation.
    if (autoReload && !isReloading && !autoReload_.running()) autoReload_ = StartSequence(AutoReload());
    if (anim) {
        anim->SetBool("Out Of Ammo Slider", true);
        anim->SetLayerWeight(kSliderLayer, 1.0f);
    }
}

void HandgunScript::ToggleHolster() {
    if (gf::input::GetKeyDown("e")) {
        // hasBeenHolstered holds the result of the previous press: the first press turns false
        // into true and plays the holster sound, the second turns it back and plays the take-out
        // sound.
        holstered = !hasBeenHolstered;
        PlaySound(mainAudioSource.get(), holstered ? SoundClips.holsterSound : SoundClips.takeOutSound);
        hasBeenHolstered = holstered;
    }
    if (anim) anim->SetBool("Holster", holstered);
}

void HandgunScript::Reload() {
    // A hand reload replaces a pending automatic one, which would otherwise refill again.
    autoReload_.Stop();
    // Must be read before it is cleared below, as it selects the animation, the sound and the
    // handling of the visible cartridge.
    if (outOfAmmo) {
        PlayReloadOutOfAmmo();
    } else {
        if (anim) anim->Play(kReloadAmmoLeft, 0, 0.0f);
        PlaySound(mainAudioSource.get(), SoundClips.reloadSoundAmmoLeft);
        if (bulletInMagRenderer) bulletInMagRenderer->SetEnabled(true);
    }
    outOfAmmo = false;
    // The count is full at once, not when the animation ends; isReloading tells whether the
    // animation is still playing.
    currentAmmo = ammo;
}

void HandgunScript::PlayReloadOutOfAmmo() {
    if (anim) anim->Play(kReloadOutOfAmmo, 0, 0.0f);
    PlaySound(mainAudioSource.get(), SoundClips.reloadSoundOutOfAmmo);
    if (bulletInMagRenderer) {
        // Hidden for the start of the animation; ShowBulletInMag brings it back after
        // showBulletInMagDelay, 0.6 s by default.
        bulletInMagRenderer->SetEnabled(false);
        StartSequence(ShowBulletInMag());
    }
}

void HandgunScript::Scope() {
    // Records the player's choice only. EaseFieldOfView turns it into isAiming, so a toggle during
    // a reload takes effect on the zoom once the reload is over.
    isScopeOn = !isScopeOn;
    scopeLook_.Show(isScopeOn);
    PlaySound(mainAudioSource.get(), SoundClips.aimSound);
}

void HandgunScript::StartSliderBack() {
    // A request made while one is waiting is dropped, and the first timer stands.
    // HandgunSliderBackDelay clears the flag when it finishes.
    if (hasStartedSliderBack) return;
    hasStartedSliderBack = true;
    StartSequence(HandgunSliderBackDelay());
}

void HandgunScript::PlaySound(gf::AudioSource* source, gf::AudioClip* clip) {
    // A missing clip leaves the source as it was, with its previous clip still set.
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

gf::Sequence HandgunScript::MuzzleFlashLight() {
    if (muzzleflashLight) muzzleflashLight->SetEnabled(true);
    co_await gf::Wait(lightDuration);
    // Tested again because the light may have gone during the wait.
    if (muzzleflashLight) muzzleflashLight->SetEnabled(false);
}

gf::Sequence HandgunScript::ShowBulletInMag() {
    co_await gf::Wait(showBulletInMagDelay);
    if (bulletInMagRenderer) bulletInMagRenderer->SetEnabled(true);
}

gf::Sequence HandgunScript::HandgunSliderBackDelay() {
    co_await gf::Wait(sliderBackTimer);
    if (anim) {
        anim->SetBool("Out Of Ammo Slider", false);
        anim->SetLayerWeight(kSliderLayer, 0.0f);
    }
    hasStartedSliderBack = false;
}

gf::Sequence HandgunScript::AutoReload() {
    // Started before the wait, so both delays count from the empty magazine: with autoReloadDelay
    // at 1 s and the slider at 1.58 s, the bool clears about 0.58 s after the refill.
    StartSliderBack();
    co_await gf::Wait(autoReloadDelay);
    // Only a magazine that is still empty is refilled: nothing is added to cartridges a
    // hand reload already put in.
    if (!outOfAmmo || currentAmmo > 0) co_return;
    // Reload must not be called here: its first step stops autoReload_, the sequence this code is
    // running in.
    PlayReloadOutOfAmmo();
    outOfAmmo = false;
    currentAmmo = ammo;
}

}  // namespace glassfire
