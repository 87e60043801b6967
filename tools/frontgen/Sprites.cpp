/*
 * Draws the small menu pictures from hard-edged tests on the sample position, leaving the
 * smoothing of edges to the four samples Paint takes per pixel. WriteSprites calls Paint before it
 * looks at the earlier result, so one failed file does not stop the rest but still makes the whole
 * run return false. The name functions serve both as output paths here and as texture names
 * elsewhere.
 */
#include "Sprites.h"

#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace frontgen {
namespace {

// Inside a five-pointed star of outer radius r around c (aspect: width / height of the picture).
bool InStar(glm::vec2 p, glm::vec2 c, float r) {
    const glm::vec2 d = p - c;
    const float a = std::atan2(d.x, d.y);  // 0 at the top point
    const float sector = 6.2831853f / 5.0f;
    // Position within half a sector: 0 on the line through a tip, 1 on the line through a valley,
    // where the radius has shrunk to 0.45 r.
    const float t = std::fabs(std::fmod(a + 6.2831853f + sector * 0.5f, sector) - sector * 0.5f) / (sector * 0.5f);
    const float edge = glm::mix(r, r * 0.45f, t);  // straight enough at this size
    return glm::length(d) <= edge;
}

}  // namespace

std::string StarsSprite(int stars) { return "ui/stars_" + std::to_string(stars) + ".png"; }
std::string PromoSprite(int index) { return "ui/promo_" + std::to_string(index) + ".png"; }

bool WriteSprites(const std::string& assetDir) {
    const std::string dir = assetDir + "/textures/";
    bool ok = true;
    for (int stars = 0; stars <= 3; ++stars)
        ok = Paint(dir + StarsSprite(stars), 96, 32, [stars](glm::vec2 p) {
                 for (int i = 0; i < 3; ++i) {
                     // Star centres in picture space; x is scaled by the 3:1 aspect.
                     const glm::vec2 q(p.x * 3.0f, p.y);
                     const glm::vec2 c(0.5f + float(i), 0.47f);
                     // The strip is three units wide with centres at 0.5, 1.5 and 2.5, so a radius
                     // of 0.46 keeps the stars apart. For stars = 2 the first two are gold and the
                     // third is a faint brown.
                     if (InStar(q, c, 0.46f)) return i < stars ? glm::vec4(1.0f, 0.8f, 0.2f, 1.0f) : glm::vec4(0.25f, 0.17f, 0.1f, 0.55f);
                 }
                 return glm::vec4(0.0f);
             }) && ok;
    ok = Paint(dir + kDiscSprite, 64, 64, [](glm::vec2 p) {
             const float d = glm::length(p - glm::vec2(0.5f));
             if (d > 0.48f) return glm::vec4(0.0f);
             // A light rim over a flat face, tinted by the image colour.
             return d > 0.40f ? glm::vec4(0.75f, 0.75f, 0.75f, 1.0f) : glm::vec4(1.0f);
         }) && ok;
    ok = Paint(dir + kCoinSprite, 64, 64, [](glm::vec2 p) {
             const float d = glm::length(p - glm::vec2(0.5f));
             if (d > 0.48f) return glm::vec4(0.0f);
             if (d > 0.40f) return glm::vec4(0.8f, 0.55f, 0.1f, 1.0f);
             const bool mark = std::fabs(p.x - 0.5f) < 0.07f && std::fabs(p.y - 0.5f) < 0.22f;
             return mark ? glm::vec4(0.85f, 0.6f, 0.12f, 1.0f) : glm::vec4(1.0f, 0.82f, 0.25f, 1.0f);
         }) && ok;
    ok = Paint(dir + kLockSprite, 64, 64, [](glm::vec2 p) {
             const glm::vec4 iron(0.28f, 0.26f, 0.25f, 1.0f);
             // The body: a rounded block with a keyhole.
             const glm::vec2 body = glm::max(glm::abs(p - glm::vec2(0.5f, 0.33f)) - glm::vec2(0.24f, 0.16f), glm::vec2(0.0f));
             if (glm::length(body) < 0.05f) {
                 const bool keyhole = glm::length(p - glm::vec2(0.5f, 0.37f)) < 0.06f ||
                                      (std::fabs(p.x - 0.5f) < 0.025f && p.y > 0.22f && p.y < 0.37f);
                 return keyhole ? glm::vec4(0.1f, 0.08f, 0.07f, 1.0f) : glm::vec4(0.78f, 0.62f, 0.3f, 1.0f);
             }
             // The shackle: the upper half of a ring above the body.
             const float ring = glm::length(p - glm::vec2(0.5f, 0.55f));
             // Starts at 0.5, below the body's top at 0.54. The body was tested first and hides
             // the overlap, so no gap shows between them.
             if (p.y >= 0.5f && ring > 0.13f && ring < 0.21f) return iron;
             return glm::vec4(0.0f);
         }) && ok;
    ok = Paint(dir + kVignetteSprite, 128, 72, [](glm::vec2 p) {
             const glm::vec2 d = (p - glm::vec2(0.5f)) * glm::vec2(2.0f);
             // The distance is 1 at the middle of a side and about 1.41 in a corner. That gives e
             // = 0.5 and alpha 0.19 at the side, and the full 0.75 in the corner.
             const float e = std::clamp((glm::length(d) - 0.6f) / 0.8f, 0.0f, 1.0f);
             return glm::vec4(0.0f, 0.0f, 0.0f, 0.75f * e * e);
         }) && ok;
    // Promotion banners: a sky over dunes with bottles standing on the crest.
    const glm::vec4 skies[kPromoCount] = {{0.25f, 0.5f, 0.85f, 1.0f}, {0.85f, 0.45f, 0.25f, 1.0f}};
    for (int i = 0; i < kPromoCount; ++i)
        ok = Paint(dir + PromoSprite(i), 256, 96, [sky = skies[i], i](glm::vec2 p) {
                 const float dune = 0.35f + 0.08f * std::sin(p.x * 9.0f + float(i) * 2.0f);
                 glm::vec4 c = glm::mix(sky, glm::vec4(1.0f, 0.9f, 0.7f, 1.0f), 1.0f - p.y);
                 // Shades the sand from 0.85 at the foot to 1 at the crest. The factor scales
                 // alpha too, which is put right after the bottles are drawn.
                 if (p.y < dune) c = glm::vec4(0.93f, 0.78f, 0.55f, 1.0f) * (0.85f + 0.15f * p.y / dune);
                 for (int b = 0; b < 5; ++b) {
                     const float x = 0.15f + 0.17f * float(b);
                     // The same curve as the dune, taken at the bottle's centre so that its foot
                     // is level. Change both formulas together or the bottles will float or sink.
                     const float base = 0.35f + 0.08f * std::sin(x * 9.0f + float(i) * 2.0f);
                     const float h = p.y - base;
                     // A wide body up to 0.22 and a narrow neck up to 0.3; above that the zero
                     // width fails the strict comparison and ends the bottle.
                     const float halfWidth = h < 0.22f ? 0.022f : (h < 0.3f ? 0.012f : 0.0f);
                     if (h > 0.0f && h < 0.34f && std::fabs(p.x - x) < halfWidth)
                         c = Over(glm::vec4(0.2f + 0.15f * float(b % 3), 0.6f, 0.35f + 0.1f * float(b % 2), 0.85f), c);
                 }
                 // Banners are opaque, whatever the sand's shading did to alpha.
                 c.a = 1.0f;
                 return c;
             }) && ok;
    return ok;
}

}  // namespace frontgen
