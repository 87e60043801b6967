/*
 * Sums noise-driven shakes into one position and one rotation offset and puts that sum on the
 * object's local pose for a short span. ShakeOnce queues a shake; each OnUpdate rebuilds the sums
 * from zero, ages the queue and drops what has run out. ApplyOffset and RemoveOffset work as a
 * pair around a saved base pose, with applied_ making a repeated call of either do nothing.
 * Changes made to the local pose between the two are lost when the base is put back.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/LiveList.h"
#include "engine/render/Noise.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Noise in -1..1 on one of six decorrelated tracks.
float Signed(float time, float seed, int track) { return (noise::Perlin(time, seed + float(track) * 17.31f) - 0.5f) * 2.0f; }

}  // namespace

void CameraShake::Reflect(TypeBuilder<CameraShake>& t) {
    t.Field("positionInfluence", &CameraShake::positionInfluence).Field("rotationInfluence", &CameraShake::rotationInfluence);
}

void CameraShake::OnEnable() { LiveList<CameraShake>::Add(*this); }

// An offset still applied is taken off first, so disabling between the two calls does not leave
// the object displaced.
void CameraShake::OnDisable() {
    RemoveOffset();
    LiveList<CameraShake>::Remove(*this);
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    if (magnitude < 0.0f || roughness < 0.0f || fadeIn < 0.0f || fadeOut < 0.0f) {
        log::Error("{}: ShakeOnce({}, {}, {}, {}) needs values of zero or more; no shake", gameObject().path(), magnitude,
                   roughness, fadeIn, fadeOut);
        return;
    }
    Shake s;
    s.magnitude = magnitude;
    s.roughness = roughness;
    s.fadeIn = fadeIn;
    s.fadeOut = fadeOut;
    s.seed = random::Range(0.0f, 200.0f);
    shakes_.push_back(s);
}

// Envelope from 0 to 1. With fadeIn 0.5 and fadeOut 2, age 0.25 gives 0.5 and age 1.5 gives 1 - 1
// / 2 = 0.5. A zero fadeIn or fadeOut returns before its division is reached.
float CameraShake::Strength(const Shake& s) {
    if (s.age < s.fadeIn) return s.age / s.fadeIn;
    if (s.fadeOut <= 0.0f) return 0.0f;
    return std::max(0.0f, 1.0f - (s.age - s.fadeIn) / s.fadeOut);
}

void CameraShake::OnUpdate() {
    const float dt = world().time().unscaledDeltaTime;
    position_ = glm::vec3(0.0f);
    rotation_ = glm::vec3(0.0f);
    for (Shake& s : shakes_) {
        s.age += dt;
        s.noiseTime += dt * s.roughness;
        const float amount = s.magnitude * Strength(s);
        const glm::vec3 n{Signed(s.noiseTime, s.seed, 0), Signed(s.noiseTime, s.seed, 1), Signed(s.noiseTime, s.seed, 2)};
        const glm::vec3 r{Signed(s.noiseTime, s.seed, 3), Signed(s.noiseTime, s.seed, 4), Signed(s.noiseTime, s.seed, 5)};
        position_ += n * amount * positionInfluence;
        rotation_ += r * amount * rotationInfluence;
    }
    std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
    if (shakes_.empty()) {
        position_ = glm::vec3(0.0f);
        rotation_ = glm::vec3(0.0f);
    }
}

void CameraShake::ApplyOffset() {
    if (applied_) return;
    Transform& t = transform();
    basePosition_ = t.localPosition;
    baseRotation_ = t.localRotation;
    applied_ = true;
    if (position_ == glm::vec3(0.0f) && rotation_ == glm::vec3(0.0f)) return;
    // The offset is turned by the unshaken rotation, so this must come before the rotation
    // changes.
    t.localPosition += t.localRotation * position_;
    t.localRotation = t.localRotation * EulerToQuat(rotation_);
}

void CameraShake::RemoveOffset() {
    if (!applied_) return;
    transform().localPosition = basePosition_;
    transform().localRotation = baseRotation_;
    applied_ = false;
}

}  // namespace gf
