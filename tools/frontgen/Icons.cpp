#include "Icons.h"

#include <cmath>

#include "Picture.h"
#include "Shapes.h"

namespace frontgen {
namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};  // pixels

using shape::RoundedBox;

glm::vec4 IconAt(glm::vec2 p) {
    const glm::vec2 c = p - glm::vec2(0.5f);
    if (RoundedBox(c, glm::vec2(0.46f), 0.1f) > 0.0f) return glm::vec4(0.0f);
    // A dusk sky over sand.
    glm::vec4 colour = p.y > 0.3f ? glm::mix(glm::vec4(0.98f, 0.62f, 0.3f, 1.0f), glm::vec4(0.3f, 0.45f, 0.8f, 1.0f),
                                             (p.y - 0.3f) / 0.66f)
                                  : glm::vec4(0.9f, 0.74f, 0.5f, 1.0f);
    // The bottle: a body, a shoulder and a neck, in green glass with a light edge.
    const float body = RoundedBox(c - glm::vec2(0.0f, -0.1f), glm::vec2(0.11f, 0.2f), 0.05f);
    const float neck = RoundedBox(c - glm::vec2(0.0f, 0.19f), glm::vec2(0.04f, 0.11f), 0.015f);
    const float bottle = std::fmin(body, neck);
    if (bottle < 0.0f) {
        const glm::vec4 glass = c.x < -0.04f && c.x > -0.08f && c.y < 0.05f ? glm::vec4(0.7f, 0.95f, 0.75f, 1.0f)
                                                                           : glm::vec4(0.12f, 0.55f, 0.25f, 1.0f);
        colour = Over(glass, colour);
    }
    // The scope: a ring and its cross hairs, broken where they would hide the bottle's middle.
    const float ring = std::fabs(glm::length(c) - 0.33f);
    const bool hair = (std::fabs(c.x) < 0.018f || std::fabs(c.y) < 0.018f) && glm::length(c) > 0.12f &&
                      glm::length(c) < 0.42f;
    if (ring < 0.025f || hair) colour = Over(glm::vec4(0.75f, 0.08f, 0.06f, 1.0f), colour);
    return colour;
}

}  // namespace

bool WriteIcons(const std::string& assetDir) {
    bool ok = true;
    for (int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ok = Paint(assetDir + "/icons/hicolor/" + name + "/apps/glassfire.png", size, size, IconAt) && ok;
    }
    return ok;
}

}  // namespace frontgen
