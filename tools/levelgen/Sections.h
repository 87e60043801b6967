#pragma once
// Levels 25 to 96: six map sections of twelve levels, each in its own setting and each
// bringing in an idea of its own that it mixes with the earlier ones:
//   3 Canyon        faster movers, and movers riding on movers
//   4 Ghost Town    ropes on rotators and stiff swinging bottles
//   5 Rail Yard     thrown bottles among moving shelves and carts
//   6 Saloon Night  bottles behind sliding glass, lamps pulsing in the dark
//   7 Mine          rows to be shot front to back, curves behind pillars, crate shutters
//   8 River Landing floats on the water, and everything together
// Each level is one row of pieces in a table; time and cartridges follow the section's curve.
#include <vector>

#include "Builders.h"

namespace levelgen {

inline constexpr int kFirstSectionLevel = 25;
inline constexpr int kLastSectionLevel = 96;

// The objects of level n (25 .. 96), references written "@/X".
std::vector<J> SectionLevelObjects(int number);
// Seconds and cartridges of level n for `bottles` bottles.
int SectionLevelSeconds(int number, int bottles);
int SectionLevelCartridges(int number, int bottles);

}  // namespace levelgen
