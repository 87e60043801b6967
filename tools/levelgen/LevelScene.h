#pragma once
// The level scene (build index 2), put together from the sun, the level roots, the
// player, the canvas and the level controller's wiring.
#include "Builders.h"

namespace levelgen {

J BuildLevelScene();
// The desert sun: the directional light that casts the shadows.
J Sun();

}  // namespace levelgen
