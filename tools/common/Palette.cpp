/*
 * Turns a colour's channels into linear light, weighs them into a luminance and compares two of
 * those to pick readable text.
 */
#include "tools/common/Palette.h"

#include <algorithm>
#include <cmath>

namespace toolkit::colour {
namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float Luminance(glm::vec4 c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Equal contrasts go to white, because the test is >=.
glm::vec4 TextOn(glm::vec4 back) { return Contrast(kWhite, back) >= Contrast(kInk, back) ? kWhite : kInk; }

}  // namespace toolkit::colour
