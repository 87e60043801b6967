/*
 * Computes signed distances by plain geometry, without state, and turns a distance into an
 * antialiased alpha with Cover. The results can be joined or cut before Cover is applied once at
 * the end.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace frontgen::shape {

float RoundedBox(glm::vec2 p, glm::vec2 half, float r) {
    // Measured from an inner box smaller by r, which rounds the corners. With half 0.5, r 0.1 and
    // p (0.6, 0), q is (0.2, -0.4) and the result 0.2 - 0.1 = 0.1.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::fmin(std::fmax(q.x, q.y), 0.0f) - r;
}

float Circle(glm::vec2 p, float r) { return glm::length(p) - r; }

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float w) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping gives round ends; a and b must differ, as their squared distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w;
}

float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const glm::vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const glm::vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const glm::vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The winding's sign makes dy positive only when p is inside all three edges.
    const float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
    const float dx = std::min({glm::dot(pq0, pq0), glm::dot(pq1, pq1), glm::dot(pq2, pq2)});
    const float dy = std::min({s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x), s * (v2.x * e2.y - v2.y * e2.x)});
    return -std::sqrt(dx) * (dy > 0.0f ? 1.0f : -1.0f);
}

float Star(glm::vec2 p, float r) {
    // Fold into one tip's half sector, then the distance to its edge from the tip inwards.
    constexpr float kSector = 6.2831853f / 5.0f;
    float a = std::atan2(p.x, p.y);
    // The added turn keeps fmod's operand positive: 80 degrees becomes 476, then 44, then 8 from
    // the tip at 72.
    a = std::fabs(std::fmod(a + 6.2831853f + kSector * 0.5f, kSector) - kSector * 0.5f);
    const glm::vec2 q = glm::length(p) * glm::vec2(std::sin(a), std::cos(a));
    const glm::vec2 tip(0.0f, r);
    const glm::vec2 valley = 0.45f * r * glm::vec2(std::sin(kSector * 0.5f), std::cos(kSector * 0.5f));
    const glm::vec2 edge = valley - tip;
    const float side = (q.x - tip.x) * edge.y - (q.y - tip.y) * edge.x;  // > 0 inside
    const glm::vec2 pa = q - tip;
    const float h = std::clamp(glm::dot(pa, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    return glm::length(pa - edge * h) * (side > 0.0f ? -1.0f : 1.0f);
}

// An edge through the sample gives 0.5; half a pixel inward gives 1.
float Cover(float d, float pixels) { return std::clamp(0.5f - d * pixels, 0.0f, 1.0f); }

}  // namespace frontgen::shape
