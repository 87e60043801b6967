// Perlin noise: values in about 0..1, smooth, and varied.
#include "engine/render/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace gf::test {
namespace {

// Samples the noise on a 200 by 200 grid, gathers the extremes, the sum and the largest small
// step, and judges them after the loops.
TEST(Perlin, StaysInZeroToOneAndMovesSmoothly) {
    float lo = 1.0f, hi = 0.0f, sum = 0.0f, biggestStep = 0.0f;
    const int n = 200;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // x runs from -7 to about 20.3, so negative coordinates are covered too.
            const float x = float(i) * 0.137f - 7.0f, y = float(j) * 0.173f + 3.0f;
            const float v = noise::Perlin(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
            biggestStep = std::max(biggestStep, std::abs(noise::Perlin(x + 0.01f, y) - v));
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.5f);  // not flat
    EXPECT_NEAR(sum / float(n * n), 0.5f, 0.05f);
    EXPECT_LT(biggestStep, 0.05f);
    // Gradient noise vanishes at whole-number coordinates, which lands on the middle of 0..1.
    EXPECT_FLOAT_EQ(noise::Perlin(3.0f, 4.0f), 0.5f);
}

}  // namespace
}  // namespace gf::test
