#pragma once
// The game's one random source. Seeded from the clock, or by --seed N.
#include <cstdint>
#include <random>

namespace gf::random {

void Seed(std::uint64_t seed);
void SeedFromClock();
std::uint64_t CurrentSeed();
// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Uniform float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// Uniform float in [0, 1].
float Value();

}  // namespace gf::random
