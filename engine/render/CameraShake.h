#pragma once
// One-shot camera shakes on the camera's object. Noise-driven position and rotation
// offsets are put on the object's local pose only while the cameras draw and taken off
// right after, so code that moves the camera never has to fight the shake.
// Shakes run on the unscaled clock: a paused game still settles.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {

class CameraShake : public Component {
public:
    glm::vec3 positionInfluence{0.15f};  // world units of offset at magnitude 1
    glm::vec3 rotationInfluence{1.0f};   // degrees of offset at magnitude 1

    static void Reflect(TypeBuilder<CameraShake>& t);

    // magnitude: strength; roughness: noise speed (higher is more jittery);
    // fadeIn / fadeOut: seconds to reach full strength, then to die away.
    void ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);

    int activeShakes() const { return int(shakes_.size()); }
    // The summed offsets of this frame (local space of the camera's object).
    glm::vec3 positionOffset() const { return position_; }
    glm::vec3 rotationOffset() const { return rotation_; }  // Euler degrees

    // The renderer brackets drawing with these; Remove restores the exact pose from Apply.
    void ApplyOffset();
    void RemoveOffset();

protected:
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Shake {
        float magnitude = 0.0f;
        float roughness = 0.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
        float age = 0.0f;        // seconds since ShakeOnce
        float noiseTime = 0.0f;  // advances by roughness per second
        float seed = 0.0f;       // decorrelates concurrent shakes
    };
    static float Strength(const Shake& s);

    std::vector<Shake> shakes_;
    glm::vec3 position_{0.0f};
    glm::vec3 rotation_{0.0f};
    bool applied_ = false;
    glm::vec3 basePosition_{0.0f};
    glm::quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gf
