/*
 * Plays the weapon model's side of a shot, a reload and a scope toggle. OnShot and DelayOnReload
 * act at once on the Animator, the sounds and the copied prefabs, and keep no count or timer, so
 * whether a shot may happen is settled by the caller. The Animator is looked up in OnCreate,
 * before the scope button is hooked up in OnStart, and without it the sounds and copies still
 * work.
 */
#include "game/player/PlayerAnim.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/save/DataManager.h"

namespace glassfire {
namespace {

constexpr float kReloadFade = 1.0f;  // lengths of the current state

}  // namespace

void PlayerAnim::Reflect(gf::TypeBuilder<PlayerAnim>& t) {
    t.Field("muzzleParticles", &PlayerAnim::muzzleParticles)
        .Field("muzzleSpot", &PlayerAnim::muzzleSpot)
        .Field("muzzleSpot2", &PlayerAnim::muzzleSpot2)
        .Field("casingPrefab", &PlayerAnim::casingPrefab)
        .Field("casingSpawnPoint", &PlayerAnim::casingSpawnPoint)
        .Field("scopeButton", &PlayerAnim::scopeButton)
        .Field("shotAudio", &PlayerAnim::shotAudio)
        .Field("reloadAudio", &PlayerAnim::reloadAudio)
        .Op("OnShot", &PlayerAnim::OnShot)
        .Op("ScopeOnOff", &PlayerAnim::ScopeOnOff)
        .Op("DelayOnReload", &PlayerAnim::DelayOnReload)
        .Op("onReloadFinish", &PlayerAnim::onReloadFinish);
}

void PlayerAnim::OnCreate() {
    anim = GetComponent<gf::Animator>();
    if (!anim) gf::log::Error("{}: PlayerAnim has no Animator on its object; the weapon does not animate", gameObject().path());
}

void PlayerAnim::OnStart() {
    if (!scopeButton) {
        gf::log::Error("{}: PlayerAnim has no scopeButton; the aim pose does not follow the scope", gameObject().path());
        return;
    }
    // The click is bound by name, so the string has to match the operation registered in Reflect.
    gf::ui::AddAction(scopeButton->onClick, *this, "ScopeOnOff");
}

// Without a save store the choice falls back to muzzleSpot.
gf::GameObject* PlayerAnim::MuzzlePoint() const {
    const bool second = DataManager::instance && DataManager::instance->BigData.selectedGun == kSecondMuzzleGun;
    return second ? muzzleSpot2.get() : muzzleSpot.get();
}

// A missing template or point is logged and only that copy is skipped, so the rest of OnShot still
// runs; the last argument serves the message alone.
void PlayerAnim::CopyAt(const gf::Prefab& prefab, const gf::Ref<gf::GameObject>& point, const char* what) {
    if (prefab.empty() || !point) {
        gf::log::Error("{}: PlayerAnim has no {} template or place to put it", gameObject().path(), what);
        return;
    }
    world().Instantiate(prefab, point->transform().position(), point->transform().rotation());
}

void PlayerAnim::OnShot() {
    CopyAt(muzzleParticles, gf::Ref<gf::GameObject>(MuzzlePoint()), "muzzle flash");
    if (shotAudio) shotAudio->Play();
    if (anim) anim->Play("Shot");
    CopyAt(casingPrefab, casingSpawnPoint, "casing");
}

void PlayerAnim::DelayOnReload() {
    if (reloadAudio) reloadAudio->Play();
    if (anim) anim->CrossFade("Reload", kReloadFade);
}

void PlayerAnim::ScopeOnOff() {
    // The Animator's own bool is the only record of the pose, so each call inverts whatever it
    // holds.
    if (anim) anim->SetBool("Aim", !anim->GetBool("Aim"));
}

}  // namespace glassfire
