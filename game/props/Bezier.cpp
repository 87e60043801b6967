/*
 * Evaluates a cubic curve in two independent ways, by polynomial and by nested interpolation. They
 * differ outside [0, 1]: the polynomial takes t as given and runs past the end points, while the
 * nested form stops at them.
 */
#include "game/props/Bezier.h"

#include <algorithm>

namespace glassfire {

glm::vec3 CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                    const glm::vec3& p3) {
    const float s = 1.0f - t;
    return s * s * s * p0 + 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t * p3;
}

namespace {
glm::vec3 ClampedLerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f));
}
}  // namespace

glm::vec3 CalculateBezier(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& p4, float t) {
    // Four points shrink to three, two, then one. On one axis, 0, 0, 1, 1 at t = 0.5 give 0, 0.5,
    // 1, then 0.25, 0.75, then 0.5.
    const glm::vec3 a = ClampedLerp(p1, p2, t);
    const glm::vec3 b = ClampedLerp(p2, p3, t);
    const glm::vec3 c = ClampedLerp(p3, p4, t);
    const glm::vec3 d = ClampedLerp(a, b, t);
    const glm::vec3 e = ClampedLerp(b, c, t);
    return ClampedLerp(d, e, t);
}

}  // namespace glassfire
