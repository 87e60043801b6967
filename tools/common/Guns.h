#pragma once
// The twelve guns of the catalogue, one per slot, as the level and the menu place them.
// meshgen builds each gun's models (assets/models/gun_<slot>_body.glb, _magazine, _slider)
// and checks that they fill the envelope written here, so both scene tools can size and
// place a gun without loading its models.
#include <string>

#include <glm/glm.hpp>

#include "tools/common/SceneJson.h"

namespace toolkit {

constexpr int kGunSlots = 12;

// Metres in the gun's own space: barrel along +z, sights up, the hold point (where the
// grip meets the frame) at the origin.
struct GunEnvelope {
    glm::vec3 muzzle;    // the centre of the muzzle's face
    glm::vec3 min, max;  // the box the model fills
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    float length() const { return max.z - min.z; }
};

// Slots clamp into 0..11.
const GunEnvelope& GunEnvelopeOf(int slot);
// "gun_<slot>_<part>.glb" for the parts "body", "magazine" and "slider".
std::string GunModel(int slot, const std::string& part);

// "Gun_<slot>" with the children "Body", "Magazine" and "Slider" (the parts the player
// switches together), all on `layer`, each drawing its model at `offset` in the gun's space.
J BuildGun(int slot, int layer, glm::vec3 offset = glm::vec3(0.0f));

}  // namespace toolkit
