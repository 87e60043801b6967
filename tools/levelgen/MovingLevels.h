#pragma once
// Levels 13 to 24, the second section of the map: bottles that slide, ride carts, bob,
// roll, swing, spin, hang on ropes, follow curves and are tossed into the air, with
// ambient props (pulsing lamps, a scrolling belt, water, path lines) around them.
#include "SceneJson.h"

namespace levelgen {

inline constexpr int kFirstMovingLevel = 13;
inline constexpr int kLastMovingLevel = 24;

// "Level_<n>" for n in 13 .. 24 (switched off, like the others).
J BuildMovingLevelRoot(int number);
// The record of level n: player pose, seconds and cartridges.
J MovingLevelRecord(int number);

}  // namespace levelgen
