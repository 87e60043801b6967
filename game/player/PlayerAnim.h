#pragma once
// The weapon model's shot and reload effects and its aim pose, on the object with the
// weapon's Animator. Animator names: states "Shot" and "Reload", bool "Aim".
//
// First frame: adds ScopeOnOff to the scope button's clicks, so the pose follows the same
// button as the player's zoom (both start off and stay in step).
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"

namespace gf {
class Animator;
class AudioSource;
class Button;
}  // namespace gf

namespace glassfire {

class PlayerAnim : public gf::Component {
public:
    // The gun (catalogue index) whose muzzle sits at muzzleSpot2.
    static constexpr int kSecondMuzzleGun = 3;

    gf::Prefab muzzleParticles;             // muzzle flash copied in per shot
    gf::Ref<gf::GameObject> muzzleSpot;     // where the flash goes, for every gun but one
    gf::Ref<gf::GameObject> muzzleSpot2;    // where it goes for gun kSecondMuzzleGun
    gf::Prefab casingPrefab;                // ejected casing copied in per shot
    gf::Ref<gf::GameObject> casingSpawnPoint;
    gf::Ref<gf::Button> scopeButton;
    gf::Ref<gf::AudioSource> shotAudio;
    gf::Ref<gf::AudioSource> reloadAudio;

    // Bound in the scene to run once per accepted shot: flash, sound, "Shot", casing.
    void OnShot();
    // Flips the "Aim" pose.
    void ScopeOnOff();
    // Run by the weapon's animation: reload sound and a fade into "Reload" over one length
    // of the current state.
    void DelayOnReload();
    // Target of the animation event at the end of the reload; there is nothing to do then.
    void onReloadFinish() {}

    static void Reflect(gf::TypeBuilder<PlayerAnim>& t);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    gf::GameObject* MuzzlePoint() const;
    void CopyAt(const gf::Prefab& prefab, const gf::Ref<gf::GameObject>& point, const char* what);

    gf::Ref<gf::Animator> anim;
};

}  // namespace glassfire
