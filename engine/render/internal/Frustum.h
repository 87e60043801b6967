#pragma once
// The six planes of a view-projection, for culling world-space boxes and spheres.
#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace gf {

struct Frustum {
    std::array<glm::vec4, 6> planes{};  // xyz inward normal, w distance; inside: dot(n, p) + w >= 0

    static Frustum FromMatrix(const glm::mat4& viewProj) {
        const glm::mat4 m = glm::transpose(viewProj);  // rows of viewProj as columns
        Frustum f;
        f.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
        return f;
    }

    bool Intersects(const Bounds& box) const {
        const glm::vec3 c = box.center(), e = box.extents();
        for (const glm::vec4& p : planes) {
            const float reach = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
            if (glm::dot(glm::vec3(p), c) + p.w < -reach) return false;
        }
        return true;
    }

    bool IntersectsSphere(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The world-space box around a local box under `m`.
inline Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
    const glm::vec3 c = glm::vec3(m * glm::vec4(local.center(), 1.0f));
    const glm::vec3 e = local.extents();
    const glm::vec3 we{std::abs(m[0][0]) * e.x + std::abs(m[1][0]) * e.y + std::abs(m[2][0]) * e.z,
                       std::abs(m[0][1]) * e.x + std::abs(m[1][1]) * e.y + std::abs(m[2][1]) * e.z,
                       std::abs(m[0][2]) * e.x + std::abs(m[1][2]) * e.y + std::abs(m[2][2]) * e.z};
    return {c - we, c + we};
}

}  // namespace gf
