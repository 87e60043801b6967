#pragma once
// The twelve guns of the catalogue as models: pistols with slides, revolvers with their
// cylinders and hammers, and long guns (a lever rifle, two shotguns, a drum-fed carbine, a
// scoped bolt rifle), each slot its own gun.
#include <vector>

#include <glm/glm.hpp>

#include "tools/meshgen/GunParts.h"

namespace gf::meshgen {

struct GunDesign {
    GunParts parts;
    glm::vec3 muzzle;  // the centre of the muzzle's face, in the gun's space
};

// Slot 0 to 11 (clamped).
GunDesign DesignGun(int slot);

}  // namespace gf::meshgen
