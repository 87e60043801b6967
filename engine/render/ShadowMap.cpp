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

ShadowMap::Area ShadowMap::Outdated(const std::vector<ShadowCaster>& casters) const {
    const Area whole{glm::ivec2(0), glm::ivec2(kSize)};
    if (!filled_) return whole;
    // Matched by place in the list: a caster that came, went or moved marks what it covered
    // before and what it covers now. One that went shifts the rest, which only marks more.
    Area out;
    bool any = false;
    const auto mark = [&](const ShadowCaster& c) {
        const Area a = Covered(c.bounds);
        if (a.empty()) return;
        out = any ? Area{glm::min(out.min, a.min), glm::max(out.max, a.max)} : a;
        any = true;
    };
    for (std::size_t i = 0; i < std::max(casters.size(), held_.size()); ++i) {
        const bool now = i < casters.size(), before = i < held_.size();
        if (now && before && casters[i] == held_[i]) continue;
        if (now) mark(casters[i]);
        if (before) mark(held_[i]);
    }
    return out;
}

ShadowMap::Area ShadowMap::Covered(const Bounds& world) const {
    glm::vec2 lo(1.0f), hi(-1.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? world.max.x : world.min.x, i & 2 ? world.max.y : world.min.y,
                               i & 4 ? world.max.z : world.min.z};
        const glm::vec2 ndc = glm::vec2(lightViewProj_ * glm::vec4(corner, 1.0f));  // orthographic: w is 1
        lo = i ? glm::min(lo, ndc) : ndc;
        hi = i ? glm::max(hi, ndc) : ndc;
    }
    const auto texel = [](glm::vec2 ndc) { return (ndc * 0.5f + 0.5f) * float(kSize); };
    const glm::ivec2 min = glm::clamp(glm::ivec2(glm::floor(texel(lo))) - 1, 0, kSize);
    const glm::ivec2 max = glm::clamp(glm::ivec2(glm::ceil(texel(hi))) + 1, 0, kSize);
    return {min, max};
}

bool ShadowMap::Overlap(const Area& a, const Area& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::optional<Bounds> ShadowMap::ShadowedPart(const Area& area, const Bounds& receiver) const {
    // The column of light over `area`: four edges along the light's depth, from its near
    // plane (depth 0) to its far plane (depth 2, in clip units).
    const glm::mat4 toWorld = glm::inverse(lightViewProj_);
    const auto ndc = [](int texel) { return float(texel) / float(kSize) * 2.0f - 1.0f; };
    glm::vec3 edges[4];
    int n = 0;
    for (int x : {area.min.x, area.max.x})
        for (int y : {area.min.y, area.max.y}) edges[n++] = glm::vec3(toWorld * glm::vec4(ndc(x), ndc(y), -1.0f, 1.0f));
    const glm::vec3 deeper = glm::vec3(toWorld * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));  // orthographic: w stays 0
    // The depths at which the column's cross-section can meet the receiver's box, axis by axis.
    float from = 0.0f, to = 2.0f;
    for (int a = 0; a < 3; ++a) {
        float lo = edges[0][a], hi = edges[0][a];
        for (const glm::vec3& e : edges) {
            lo = std::min(lo, e[a]);
            hi = std::max(hi, e[a]);
        }
        if (std::abs(deeper[a]) < 1e-9f) {
            if (lo > receiver.max[a] || hi < receiver.min[a]) return std::nullopt;
            continue;
        }
        const float s0 = (receiver.min[a] - hi) / deeper[a], s1 = (receiver.max[a] - lo) / deeper[a];
        from = std::max(from, std::min(s0, s1));
        to = std::min(to, std::max(s0, s1));
    }
    if (from > to) return std::nullopt;
    Bounds part{edges[0] + deeper * from, edges[0] + deeper * from};
    for (const glm::vec3& e : edges)
        for (float s : {from, to}) {
            part.min = glm::min(part.min, e + deeper * s);
            part.max = glm::max(part.max, e + deeper * s);
        }
    // Rounding in the inverse must not shave the edges off.
    const glm::vec3 slack = (part.max - part.min) * 1e-3f + 1e-3f;
    return Bounds{glm::max(part.min - slack, receiver.min), glm::min(part.max + slack, receiver.max)};
}

void ShadowMap::BeginDrawing(const std::vector<ShadowCaster>& casters, const Area& area) {
    held_ = casters;
    filled_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.min.x, area.min.y, area.max.x - area.min.x, area.max.y - area.min.y);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace gf
