#pragma once
// Levels 13 to 24, the second section of the map: bottles that slide, ride carts, bob,
// roll, swing, spin, hang on ropes, follow curves and are tossed into the air, with
// ambient props (pulsing lamps, a scrolling belt, water, path lines) around them.
#include <vector>

#include "Builders.h"

namespace levelgen {

inline constexpr int kFirstMovingLevel = 13;
inline constexpr int kLastMovingLevel = 24;

// The objects of level n (13 .. 24), references written "@/X".
std::vector<J> MovingLevelObjects(int number);
// Seconds and cartridges of level n for `bottles` bottles.
int MovingLevelSeconds(int number, int bottles);
int MovingLevelCartridges(int number, int bottles);

}  // namespace levelgen
