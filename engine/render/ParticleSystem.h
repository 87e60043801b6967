#pragma once
// Short-lived sprites: muzzle flash, sparks, glass dust. Particles are emitted on demand
// (Emit) or as one burst when the object comes alive (playOnAwake), fly in a straight line
// under gravity, and are drawn as camera-facing quads, alpha blended or additive.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Registry.h"

namespace gf {

enum class EmitterShape {
    Cone = 0,    // around the object's forward axis (+z), `angle` degrees from it
    Sphere = 1,  // every direction, from inside a sphere of `radius`
};
constexpr std::array<EnumName<EmitterShape>, 2> NamesOf(EmitterShape) {
    return {{{EmitterShape::Cone, "Cone"}, {EmitterShape::Sphere, "Sphere"}}};
}

struct Particle {
    glm::vec3 position{0.0f};  // world space (local space when worldSpace is false)
    glm::vec3 velocity{0.0f};  // units per second
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;
    float size = 1.0f;         // world units at birth
    glm::vec4 color{1.0f};     // at birth
};

class ParticleSystem : public Component {
public:
    float lifetime = 1.0f;       // seconds
    float startSpeed = 5.0f;     // units per second
    float startSize = 0.1f;      // world units
    glm::vec4 startColor{1.0f};
    float randomness = 0.0f;     // 0..1: lifetime, speed and size vary by up to this fraction
    float gravityModifier = 0.0f;  // times 9.81 units per second squared, downwards
    glm::vec4 colorOverLifeStart{1.0f};  // multiplies the colour at birth ...
    glm::vec4 colorOverLifeEnd{1.0f};    // ... blending to this at death
    float sizeOverLifeStart = 1.0f;      // multiplies the size at birth ...
    float sizeOverLifeEnd = 1.0f;        // ... blending to this at death
    EmitterShape shape = EmitterShape::Cone;
    float angle = 25.0f;         // cone half-angle, degrees
    float radius = 0.0f;         // emission sphere / cone base radius, world units
    bool additive = false;       // add light instead of blending (flashes, sparks)
    bool playOnAwake = false;    // emit `burstCount` each time the component comes alive
    int burstCount = 10;
    bool worldSpace = true;      // particles stay where they were emitted when the object moves
    int maxParticles = 1000;
    std::string texture;         // PNG under assets/textures; empty = a soft round dot

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void Emit(int count);
    void Play() { Emit(burstCount); }
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    bool IsAlive() const { return !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Colour and size of a particle at its present age.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Where a particle is drawn, in world space.
    glm::vec3 WorldPosition(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
};

}  // namespace gf
