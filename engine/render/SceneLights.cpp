/*
 * Chooses the lights a frame is lit with: the brightest directional light and the best-scoring
 * point lights that reach into the view. One pass over the world's lights does both, with the
 * point lights kept in a fixed array by insertion, so a full list drops its weakest entry when a
 * better one comes. The result is rebuilt from scratch on each call and holds plain pointers to
 * the chosen lights.
 */
#include "engine/render/internal/SceneLights.h"

#include <algorithm>

#include "engine/scene/LiveList.h"
#include "engine/render/Light.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// The strongest channel counts: colour (1, 0.5, 0.2) at intensity 2 gives 2.
float Brightness(const Light& l) { return l.intensity * std::max({l.color.r, l.color.g, l.color.b}); }

}  // namespace

void SelectLights(const World& world, const glm::vec3& eye, const Frustum& view, FrameLights& out) {
    out = FrameLights{};
    // Candidates kept sorted by score, best first; a fixed array, so no allocation.
    std::array<float, shaders::kMaxPointLights> scores{};
    for (const Light* light : LiveList<Light>::In(world)) {
        if (light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            // Only a strictly brighter light replaces the current one, so of two equals the first
            // listed stays.
            if (!out.directional || Brightness(*light) > Brightness(*out.directional)) out.directional = light;
            continue;
        }
        const glm::vec3 position = light->transform().position();
        if (light->range <= 0.0f || !view.IntersectsSphere(position, light->range)) continue;
        // Bright lights win; one whose reach misses the eye loses by how far it misses.
        const float outside = std::max(0.0f, glm::length(position - eye) - light->range);
        // With brightness 3, range 4 and the eye 10 away, the reach misses by 6 and the score is 3
        // / 7, about 0.43. An eye within range gets the full 3.
        const float score = Brightness(*light) / (1.0f + outside);
        int at = out.pointCount;
        while (at > 0 && scores[std::size_t(at - 1)] < score) --at;
        if (at >= shaders::kMaxPointLights) continue;
        const int last = std::min(out.pointCount, shaders::kMaxPointLights - 1);
        // Shifts from the back so that no entry is overwritten before it is copied; in a full list
        // the last one falls out.
        for (int i = last; i > at; --i) {
            scores[std::size_t(i)] = scores[std::size_t(i - 1)];
            out.points[std::size_t(i)] = out.points[std::size_t(i - 1)];
        }
        scores[std::size_t(at)] = score;
        out.points[std::size_t(at)] = {position, light->range, glm::vec3(light->color) * light->intensity, light};
        out.pointCount = std::min(out.pointCount + 1, shaders::kMaxPointLights);
    }
    if (out.directional) {
        out.towardsLight = -glm::normalize(out.directional->transform().forward());
        out.directionalColor = glm::vec3(out.directional->color) * out.directional->intensity;
    }
}

}  // namespace gf
