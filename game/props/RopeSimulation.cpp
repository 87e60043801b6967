/*
 * Advances a hanging chain of points by one time step. UpdateRopeSimulation pins the top,
 * evaluates CalculateAccelerations at the current state and again at a predicted one, moves the
 * points by the average, and lets ImplementMaximumStretch correct link lengths. Everything depends
 * on the index order, lowest point first, and the caller's vector is changed in place.
 */
#include "game/props/RopeSimulation.h"

namespace glassfire {

void RopeSection::Reflect(gf::Fields<RopeSection>& f) { f.Field("pos", &RopeSection::pos).Field("vel", &RopeSection::vel); }

// Works in two passes: first the force in each link, then the sum of forces on each point. The
// mass of a point is a divisor, so p.m must be above 0.
std::vector<glm::vec3> CalculateAccelerations(const std::vector<RopeSection>& s, const RopeParams& p) {
    const std::size_t n = s.size();
    std::vector<glm::vec3> acc(n, glm::vec3(0.0f));
    if (n < 2) return acc;
    // Spring force of link i (points i and i + 1); positive when stretched, pulling i up.
    std::vector<glm::vec3> force(n - 1, glm::vec3(0.0f));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 v = s[i + 1].pos - s[i].pos;
        const float x = glm::length(v);
        if (x == 0.0f) continue;  // coincident points: no direction to pull along
        const glm::vec3 u = v / x;
        const glm::vec3 w = s[i + 1].vel - s[i].vel;
        // The dot product over x is the speed at which the link lengthens, so damping adds pull
        // while the points separate and reduces it while they close. With k = 40, rest length 1, x
        // = 1.2 and no relative motion the pull is 8.
        force[i] = (p.k * (x - p.sectionLength) + p.d * (glm::dot(w, v) / x)) * u;
    }
    for (std::size_t j = 0; j + 1 < n; ++j) {
        glm::vec3 spring = force[j];
        // The link below pulls this point down with the same force that pulls its own lower point
        // up. Point 0 has no link below.
        if (j > 0) spring -= force[j - 1];
        const float speed = glm::length(s[j].vel);
        // The product comes to a * speed squared along the velocity: a = 0.05 at speed 4 gives
        // 0.8. The test for zero avoids dividing 0 by 0.
        const glm::vec3 drag = speed > 0.0f ? (s[j].vel / speed) * (speed * (p.a * speed)) : glm::vec3(0.0f);
        const float mass = j == 0 ? p.m + p.hangingMass : p.m;
        acc[j] = (spring + mass * kRopeGravity - drag) / mass;
    }
    return acc;
}

namespace {
void MoveSection(std::vector<RopeSection>& s, const glm::vec3& finalChange, std::size_t listPos) {
    s[listPos].pos += finalChange;
}
}  // namespace

void ImplementMaximumStretch(std::vector<RopeSection>& s, float L) {
    // Runs from the top because each corrected lower point is the upper point of the next link.
    // The condition compares before decrementing, so 7 points give i = 6 down to 1, and an empty
    // or single-point chain is left alone.
    for (std::size_t i = s.size(); i-- > 1;) {
        const glm::vec3 upper = s[i].pos;
        const glm::vec3 lower = s[i - 1].pos;
        const float x = glm::length(upper - lower);
        const float r = x / L;
        if (r > 1.1f) {
            // With L = 1 and x = 1.3 the lower point moves 0.2 towards the upper one, leaving 1.1.
            // The branch below pushes it away in the same manner, and skips coincident points,
            // which have no direction.
            MoveSection(s, (x - 1.1f * L) * ((upper - lower) / x), i - 1);
        } else if (r < 0.9f && x > 0.0f) {
            MoveSection(s, (0.9f * L - x) * ((lower - upper) / x), i - 1);
        }
    }
}

void UpdateRopeSimulation(std::vector<RopeSection>& S, const glm::vec3& anchor, float dt, const RopeParams& params) {
    const std::size_t n = S.size();
    if (n == 0) return;
    const std::size_t top = n - 1;
    // Pinned before the accelerations are taken, so the top link feels the anchor's current
    // position. The copy P inherits it, and both loops stop short of the top.
    S[top].pos = anchor;

    const std::vector<glm::vec3> A = CalculateAccelerations(S, params);
    std::vector<RopeSection> P(S);
    for (std::size_t i = 0; i < top; ++i) {
        P[i].pos = S[i].pos + S[i].vel * dt;
        P[i].vel = S[i].vel + A[i] * dt;
    }
    const std::vector<glm::vec3> B = CalculateAccelerations(P, params);
    for (std::size_t i = 0; i < top; ++i) {
        // Held in a local because the position line still needs the old velocity. In free fall
        // from rest with dt = 0.02, the predicted speed is 0.1962 and the point drops 0.001962,
        // which is exactly half g dt squared.
        const glm::vec3 vel = S[i].vel + ((A[i] + B[i]) * 0.5f) * dt;
        S[i].pos = S[i].pos + ((S[i].vel + P[i].vel) * 0.5f) * dt;
        S[i].vel = vel;
    }
    ImplementMaximumStretch(S, params.sectionLength);
    ImplementMaximumStretch(S, params.sectionLength);
}

}  // namespace glassfire
