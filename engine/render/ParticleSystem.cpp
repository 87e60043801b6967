/*
 * Emits, moves and ages short-lived particles, and works out how each one looks at its present
 * age. Emit checks the count and the free room, then Spawn draws a random direction and offset
 * from the emitter shape and adds one particle to particles_. OnUpdate advances them all and
 * removes the expired ones. Positions and velocities are in world or local space according to
 * worldSpace, so Spawn, OnUpdate and WorldPosition must all follow that flag.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

constexpr float kGravity = 9.81f;  // units per second squared

// A randomness of 0.2 scales the value by 0.8 to 1.2, and 0 leaves it unchanged.
float Vary(float value, float randomness) { return value * (1.0f + randomness * random::Range(-1.0f, 1.0f)); }

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("randomness", &ParticleSystem::randomness)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
        .Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
        .Field("sizeOverLifeStart", &ParticleSystem::sizeOverLifeStart)
        .Field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd)
        .Field("shape", &ParticleSystem::shape)
        .Field("angle", &ParticleSystem::angle)
        .Field("radius", &ParticleSystem::radius)
        .Field("additive", &ParticleSystem::additive)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("texture", &ParticleSystem::texture)
        .Op("Play", &ParticleSystem::Play)
        .Op("Emit", &ParticleSystem::Emit)
        .Op("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
    LiveList<ParticleSystem>::Add(*this);
    if (playOnAwake) Emit(burstCount);
}

void ParticleSystem::OnDisable() {
    LiveList<ParticleSystem>::Remove(*this);
    // Disabling drops the live particles, so enabling again starts from none.
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        log::Error("{}: Emit({}) needs a count of zero or more", gameObject().path(), count);
        return;
    }
    // With maxParticles 1000 and 995 alive, Emit(10) adds 5 and drops the rest without a message.
    // The max covers a limit lowered below the number alive.
    const int room = std::max(0, maxParticles - int(particles_.size()));
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    glm::vec3 direction, offset;
    if (shape == EmitterShape::Cone) {
        const float cosMax = std::cos(glm::radians(glm::clamp(angle, 0.0f, 180.0f)));
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's
        // solid angle; even angles would crowd around the axis. At 25 degrees the range is about
        // 0.906 to 1.
        const float cosT = random::Range(cosMax, 1.0f);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = random::Range(0.0f, glm::two_pi<float>());
        direction = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
        // Uniform over the base disc.
        const float r = radius * std::sqrt(random::Value());
        const float psi = random::Range(0.0f, glm::two_pi<float>());
        offset = {r * std::cos(psi), r * std::sin(psi), 0.0f};
    } else {
        // An even z with an even angle around it covers the sphere evenly, without bunching at the
        // poles.
        const float z = random::Range(-1.0f, 1.0f);
        const float phi = random::Range(0.0f, glm::two_pi<float>());
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {s * std::cos(phi), s * std::sin(phi), z};
        // The cube root fills the volume evenly: half the radius encloses an eighth of it, and a
        // draw of 0.125 gives just 0.5. The offset lies along the direction, so particles fly away
        // from the centre.
        offset = direction * radius * std::cbrt(random::Value());
    }
    Particle p;
    const float speed = Vary(startSpeed, randomness);
    if (worldSpace) {
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    // Kept above zero because ColorOf and SizeOf divide by it; a randomness of 1 or more could
    // otherwise give zero or less.
    p.lifetime = std::max(1e-3f, Vary(lifetime, randomness));
    p.size = std::max(0.0f, Vary(startSize, randomness));
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::OnUpdate() {
    const float dt = world().time().deltaTime;
    const glm::vec3 gravityWorld{0.0f, -kGravity * gravityModifier, 0.0f};
    // Local particles need gravity in the object's own axes; it is converted at each update, so it
    // follows the object as it turns.
    const glm::vec3 gravity = worldSpace ? gravityWorld : transform().InverseTransformDirection(gravityWorld);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first and the new one moves the particle: from rest with dt = 0.1 and a
        // modifier of 1, it reaches -0.981 and falls 0.0981 in that step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = glm::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // The birth colour is stored in the particle but the two blend colours are read now, so
    // changing them also affects particles already flying.
    return p.color * glm::mix(colorOverLifeStart, colorOverLifeEnd, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = glm::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * glm::mix(sizeOverLifeStart, sizeOverLifeEnd, t);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

}  // namespace gf
