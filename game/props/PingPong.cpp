/*
 * Folds t into one period, then mirrors the second half.
 */
#include "game/props/PingPong.h"

#include <algorithm>
#include <cmath>

namespace glassfire {

float PingPong(float t, float length) {
    // Written as a negation so that NaN also gives 0.
    if (!(length > 0.0f)) return 0.0f;
    const float period = 2.0f * length;
    const float r = std::clamp(t - std::floor(t / period) * period, 0.0f, period);
    // With length 2, t = 5 folds to 1 and gives 1; t = 3 also gives 1, falling.
    return length - std::abs(r - length);
}

}  // namespace glassfire
