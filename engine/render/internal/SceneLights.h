#pragma once
// Which lights a camera's drawing uses: the brightest enabled directional light, and up to
// kMaxPointLights point lights whose range reaches into the view, brightest and nearest first.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/internal/Frustum.h"
#include "engine/render/internal/ShaderSources.h"

namespace gf {

class Light;
class World;

struct PointLightData {
    glm::vec3 position{0.0f};
    float range = 0.0f;
    glm::vec3 color{0.0f};  // times intensity
    const Light* light = nullptr;
};

struct FrameLights {
    const Light* directional = nullptr;
    glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit vector against the light's travel
    glm::vec3 directionalColor{0.0f};        // times intensity
    int pointCount = 0;
    std::array<PointLightData, shaders::kMaxPointLights> points{};
};

void SelectLights(const World& world, const glm::vec3& eye, const Frustum& view, FrameLights& out);

}  // namespace gf
