#include "engine/render/internal/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace gf {

ShadowMap::~ShadowMap() {
    if (!gl::Alive(generation_)) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

bool ShadowMap::Create() {
    generation_ = gl::Generation();
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);  // glDrawBuffer is desktop only
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::Error("shadow map framebuffer is incomplete; drawing without shadows");
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &depth_);
        framebuffer_ = depth_ = 0;
    }
    return complete;
}

bool ShadowMap::Fit(const Camera& camera, const glm::vec3& towardsLight) {
    if (!gl::Alive(generation_)) {
        framebuffer_ = depth_ = 0;
        filled_ = false;
        Create();
    }
    if (!framebuffer_) return false;

    // A sphere around the view's first kDistance units: its size does not change as the
    // camera turns, and the box around it is kept while the sphere stays inside.
    const float nearPlane = camera.nearClipPlane;
    const float farPlane = std::min(camera.farClipPlane, nearPlane + kDistance);
    glm::vec3 corners[8];
    int n = 0;
    for (float z : {nearPlane, farPlane})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) corners[n++] = camera.ViewportToWorldPoint({x, y, z});
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);
    if (radius == radius_ && towardsLight == towardsLight_ && glm::length(centre - centre_) <= radius * kSlack) return true;

    centre_ = centre;
    radius_ = radius;
    towardsLight_ = towardsLight;
    filled_ = false;
    const float half = radius * (1.0f + kSlack);
    const glm::vec3 up = std::abs(towardsLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float behind = 60.0f;  // casters this far towards the light still shade the view
    const glm::mat4 view = glm::lookAt(centre + towardsLight * (half + behind), centre, up);
    glm::mat4 proj = glm::ortho(-half, half, -half, half, 0.0f, 2.0f * half + behind);
    // Whole-texel steps only, so edges stay put when the box moves.
    const glm::vec4 origin = proj * view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 texels = glm::vec2(origin) * (float(kSize) * 0.5f);
    const glm::vec2 snap = (glm::round(texels) - texels) / (float(kSize) * 0.5f);
    proj[3][0] += snap.x;
    proj[3][1] += snap.y;
    lightViewProj_ = proj * view;
    return true;
}

bool ShadowMap::Holds(const std::vector<ShadowCaster>& casters) const { return filled_ && casters == held_; }

void ShadowMap::BeginDrawing(const std::vector<ShadowCaster>& casters) {
    held_ = casters;
    filled_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace gf
