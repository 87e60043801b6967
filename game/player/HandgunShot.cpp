// One press of the handgun's fire button: the gate, the shot's effects and its ray.
#include <cstddef>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/player/HandgunScript.h"
#include "game/state/GameEvent.h"

namespace glassfire {
namespace {

constexpr float kShotRange = 200.0f;  // world units
constexpr const char* kBottleTag = "bottle";
constexpr int kMinSparks = 1;  // inclusive
constexpr int kMaxSparks = 6;  // exclusive

}  // namespace

// Passes the gate first, then plays the effects and spends a round, and casts the ray last. The
// round and the cooldown are therefore used up whether or not CastShot finds a bottle.
void HandgunScript::BulletFire() {
    // The count is checked too: the empty flag is only refreshed by the next frame tick.
    if (currentAmmo <= 0 || outOfAmmo || isReloading || isInspecting) return;
    const double now = world().time().gameClock;
    // The clock must be strictly past the stamp. With timeGap 0.5, a shot at 10.0 sets the stamp
    // to 10.5, so a press at exactly 10.5 is still refused.
    if (now <= timeStamp) return;

    if (anim) anim->Play("Fire", 0, 0.0f);
    // Comes on top of the bursts in the branches below: a shot from the hip emits twice, while an
    // aimed shot with randomMuzzleflash on emits a second time only when the value is 1 and
    // enableMuzzleflash is set.
    EmitMuzzle(1);
    --currentAmmo;
    PlaySound(shootAudioSource.get(), SoundClips.shootSound);
    StartSequence(MuzzleFlashLight());
    if (isAiming) {
        if (anim) anim->Play("Aim Fire", 0, 0.0f);
        if (!randomMuzzleflash) {
            EmitMuzzle(1);
        } else if (randomMuzzleflashValue == 1) {
            if (enableSparks) EmitSparks();
            if (enableMuzzleflash) {
                EmitMuzzle(1);
                StartSequence(MuzzleFlashLight());
            }
        }
    } else {
        EmitMuzzle(1);
        if (enableSparks) EmitSparks();
    }
    if (!Templates.casingPrefab.empty() && Spawnpoints.casingSpawnPoint) {
        const gf::Transform& port = Spawnpoints.casingSpawnPoint->transform();
        world().Instantiate(Templates.casingPrefab, port.position(), port.rotation());
    }
    timeStamp = now + timeGap;
    CastShot();
}

void HandgunScript::CastShot() {
    if (!_cam) {
        gf::log::Error("{}: HandgunScript has no aiming eye (_cam); the shot hits nothing", gameObject().path());
        return;
    }
    const gf::Transform& eye = _cam->transform();
    const std::optional<gf::RaycastHit> hit = gf::Raycast(world(), eye.position(), eye.forward(), kShotRange);
    if (!hit || !hit->collider || hit->collider->tag() != kBottleTag) return;
    // Subscribers get the hit point before the bottle is destroyed and its particles are placed.
    if (OnShootBottle.hasSubscribers()) OnShootBottle.Invoke(hit->point);
    world().Destroy(hit->gameObject());
    if (!bottleParticle.empty()) world().Instantiate(bottleParticle, hit->point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Hits only: a miss is no news for the range's listeners.
    if (onBottleHit) onBottleHit->Raise();
}

void HandgunScript::EmitMuzzle(int count) {
    if (muzzleParticles) muzzleParticles->Emit(count);
}

void HandgunScript::EmitSparks() {
    // The upper bound is left out of the draw, so a burst has 1 to 5 particles.
    if (sparkParticles) sparkParticles->Emit(gf::random::Range(kMinSparks, kMaxSparks));
}

}  // namespace glassfire
