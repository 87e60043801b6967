#pragma once
// The rope as a chain of point masses joined by damped springs. Index 0 is the lowest
// point (the hanging end), the last index the top (pinned to the anchor). World units,
// seconds, kilograms.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Registry.h"

namespace glassfire {

struct RopeSection {
    glm::vec3 pos{0.0f};  // world position
    glm::vec3 vel{0.0f};  // world units per second

    RopeSection() = default;
    explicit RopeSection(const glm::vec3& position) : pos(position) {}

    static void Reflect(gf::Fields<RopeSection>& f);
};

struct RopeParams {
    float sectionLength = 1.0f;  // rest length L of each link
    float k = 40.0f;             // spring stiffness
    float d = 2.0f;              // spring damping
    float a = 0.05f;             // quadratic air drag
    float m = 0.2f;              // mass of each point
    float hangingMass = 0.0f;    // added to point 0: the body hanging from the rope
};

inline constexpr glm::vec3 kRopeGravity{0.0f, -9.81f, 0.0f};

// One acceleration per point; the top point's is zero (the anchor drives it).
std::vector<glm::vec3> CalculateAccelerations(const std::vector<RopeSection>& sections, const RopeParams& params);

// One pass from the top link down: a link outside 0.9 L .. 1.1 L moves its lower point
// onto the nearer bound. Positions only; velocities are kept.
void ImplementMaximumStretch(std::vector<RopeSection>& sections, float sectionLength);

// One predictor-corrector step of dt seconds with the top pinned at `anchor`, then the
// stretch limit twice.
void UpdateRopeSimulation(std::vector<RopeSection>& sections, const glm::vec3& anchor, float dt, const RopeParams& params);

}  // namespace glassfire
