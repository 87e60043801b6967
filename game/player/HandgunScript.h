#pragma once
// The first-person handgun of the practice range, on the gun model beside its Animator.
// It counts the magazine, fires one instant ray from the aiming eye per accepted press,
// plays the shot's animation, sound, particles and light, ejects a casing, reloads by hand
// (R) or by itself when the magazine is empty, zooms the gun camera with the scope,
// inspects (T) and holsters (E). It never reads or writes the game state.
//
// Animator vocabulary: bools "Aim", "Out Of Ammo Slider", "Holster"; trigger "Inspect";
// layer 0 states "Fire", "Aim Fire", "Reload Out Of Ammo", "Reload Ammo Left", "Inspect";
// layer 1 holds the slider back while the magazine is empty.
//
// Frame tick, in order: space or a pad's right trigger fires, its left trigger toggles
// the scope; the field of view eases towards the aim or the
// default; the muzzle-flash chance is drawn; the magazine label is written; the reload and
// inspect flags are read from layer 0; the empty magazine raises the slider layer and
// starts a pending automatic reload; T inspects; E toggles the holster; R reloads.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "game/player/LitButton.h"

namespace gf {
class Animator;
class AudioSource;
class Button;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Text;
}  // namespace gf

namespace glassfire {

class GameEvent;

// Class-wide notice of a bottle hit, with the world point the ray hit.
using ShootBottle = std::function<void(glm::vec3 pos)>;

class ShootBottleEvent {
public:
    // The id to unsubscribe with.
    int Subscribe(ShootBottle handler);
    void Unsubscribe(int id);
    bool hasSubscribers() const { return !handlers_.empty(); }
    void Invoke(glm::vec3 pos) const;

private:
    std::vector<std::pair<int, ShootBottle>> handlers_;
    int nextId_ = 1;
};

class HandgunScript : public gf::Component {
public:
    struct templates {
        gf::Prefab casingPrefab;  // copied per ejected casing
        static void Reflect(gf::Fields<templates>& f);
    };
    struct spawnpoints {
        gf::Ref<gf::GameObject> casingSpawnPoint;  // where casings appear
        static void Reflect(gf::Fields<spawnpoints>& f);
    };
    struct soundClips {
        gf::AudioClip* shootSound = nullptr;
        gf::AudioClip* takeOutSound = nullptr;
        gf::AudioClip* holsterSound = nullptr;
        gf::AudioClip* reloadSoundOutOfAmmo = nullptr;
        gf::AudioClip* reloadSoundAmmoLeft = nullptr;
        gf::AudioClip* aimSound = nullptr;
        static void Reflect(gf::Fields<soundClips>& f);
    };

    gf::Ref<gf::Camera> gunCamera;  // the camera whose field of view zooms
    float fovSpeed = 15.0f;         // approach rate of the field of view, per second
    float defaultFov = 40.0f;       // degrees, scope off
    float aimFov = 15.0f;           // degrees, aiming
    GameEvent* onBottleHit = nullptr;  // the handgun's own hit channel: raised when a shot breaks a bottle
    float sliderBackTimer = 1.58f;     // seconds before the slider goes forward again
    bool autoReload = false;
    float autoReloadDelay = 0.0f;      // seconds from the empty magazine to the automatic reload
    std::int32_t ammo = 0;             // magazine capacity
    float showBulletInMagDelay = 0.6f;  // seconds before the top cartridge shows after an empty reload
    gf::Ref<gf::MeshRenderer> bulletInMagRenderer;  // optional: the cartridge seen in the magazine
    bool randomMuzzleflash = false;  // aimed shots flash extra only by chance
    std::int32_t maxRandomValue = 5;  // exclusive upper bound of the chance draw
    bool enableMuzzleflash = true;
    gf::Ref<gf::ParticleSystem> muzzleParticles;
    bool enableSparks = true;
    gf::Ref<gf::ParticleSystem> sparkParticles;
    float timeGap = 0.5f;        // seconds of game clock between two accepted shots
    gf::Ref<gf::Light> muzzleflashLight;
    float lightDuration = 0.02f;  // seconds the muzzle light stays on
    gf::Ref<gf::AudioSource> mainAudioSource;   // reload, holster, take-out and aim sounds
    gf::Ref<gf::AudioSource> shootAudioSource;  // the shot
    gf::Ref<gf::Text> currentAmmoText;           // "current / ammo"
    gf::Ref<gf::Button> shootBtn;
    gf::Ref<gf::Button> scopeBtn;  // lit while the scope is on
    gf::Prefab bottleParticle;  // copied at the hit point of a broken bottle
    templates Templates;
    spawnpoints Spawnpoints;
    soundClips SoundClips;
    gf::Ref<gf::GameObject> _cam;  // origin and direction of the shot ray

    static inline ShootBottleEvent OnShootBottle;

    void Reload();
    void Scope();

    std::int32_t currentAmmoCount() const { return currentAmmo; }
    bool outOfAmmoNow() const { return outOfAmmo; }
    bool reloading() const { return isReloading; }
    bool inspecting() const { return isInspecting; }
    bool aiming() const { return isAiming; }
    bool scopeOn() const { return isScopeOn; }
    bool autoReloadPending() const { return autoReload_.running(); }

    static void Reflect(gf::TypeBuilder<HandgunScript>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void BulletFire();
    void EaseFieldOfView();
    void ReadAnimationState();
    void CheckMagazine();
    void ToggleHolster();
    void PlayReloadOutOfAmmo();
    void StartSliderBack();
    void PlaySound(gf::AudioSource* source, gf::AudioClip* clip);
    void EmitMuzzle(int count);
    void EmitSparks();
    void CastShot();

    gf::Sequence MuzzleFlashLight();
    gf::Sequence ShowBulletInMag();
    gf::Sequence HandgunSliderBackDelay();
    gf::Sequence AutoReload();

    gf::Ref<gf::Animator> anim;
    bool hasStartedSliderBack = false;
    bool isReloading = false;
    bool hasBeenHolstered = false;
    bool holstered = false;
    bool isAiming = false;
    bool isInspecting = false;
    std::int32_t currentAmmo = 0;
    bool outOfAmmo = false;
    std::int32_t minRandomValue = 1;
    std::int32_t randomMuzzleflashValue = 0;
    bool isScopeOn = false;
    double timeStamp = 0.0;  // game clock; a shot needs a later one
    gf::SequenceHandle autoReload_;
    LitButton scopeLook_;
};

}  // namespace glassfire
