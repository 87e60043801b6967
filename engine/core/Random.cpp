/*
 * Draws numbers from one shared engine, so the same seed and the same sequence of calls give the
 * same results. An empty range returns before drawing and leaves the engine where it was.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace gf::random {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{0x9e3779b97f4a7c15ull};
    return engine;
}
// Matches the engine's initial seed, so CurrentSeed is right before Seed is called.
std::uint64_t g_seed = 0x9e3779b97f4a7c15ull;
}  // namespace

void Seed(std::uint64_t seed) {
    g_seed = seed;
    Engine().seed(seed);
}

void SeedFromClock() {
    Seed(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::uint64_t CurrentSeed() { return g_seed; }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace gf::random
