#pragma once
// The directional light's depth map: one square texture covering the first `distance`
// units in front of the camera, seen along the light.
#include <glm/glm.hpp>

#include "engine/render/Gl.h"

namespace gf {

class Camera;

class ShadowMap {
public:
    static constexpr int kSize = 2048;      // texels per side
    static constexpr float kDistance = 40.0f;  // world units in front of the camera that get shadows

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the light's box around the camera's near view and binds the map for drawing
    // depth into it (viewport set, depth cleared). false when the map cannot be made.
    bool Begin(const Camera& camera, const glm::vec3& towardsLight);
    // World to the light's clip space, for drawing casters and for sampling.
    const glm::mat4& lightViewProj() const { return lightViewProj_; }
    GLuint texture() const { return depth_; }

private:
    bool Create();

    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    unsigned generation_ = 0;
    glm::mat4 lightViewProj_{1.0f};
};

}  // namespace gf
