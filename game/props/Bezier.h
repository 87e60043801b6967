#pragma once
// Cubic Bezier curves through four control points.
#include <glm/glm.hpp>

namespace glassfire {

// The Bernstein form: s^3 p0 + 3 s^2 t p1 + 3 s t^2 p2 + t^3 p3, with s = 1 - t.
glm::vec3 CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                    const glm::vec3& p3);

// The same curve by repeated linear interpolation; t is clamped to [0, 1] at each step.
glm::vec3 CalculateBezier(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& p4, float t);

}  // namespace glassfire
