#pragma once
// Moves a target along a closed loop of waypoints sampled once, on the first frame, from
// a chain of cubic Bezier curves (control points 3c .. 3c + 3 make curve c, so a chain of
// C curves has 3C + 1 points). The target heads for one waypoint at a time at `speed`,
// moves on to the next when within 0.05 of it (at most one waypoint per frame tick), and
// after the last one goes straight back to the first. Control points and target share a
// parent: everything is in local coordinates. A LineRenderer on the same object draws the
// closed path the target follows (the waypoints, not the control points).
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class CurveDisplay : public gf::Component {
public:
    std::vector<gf::Ref<gf::GameObject>> controlPoints;
    gf::Ref<gf::GameObject> target;  // without one nothing moves
    float speed = 1.0f;              // local units per second

    static constexpr int SEGMENT_COUNT = 50;  // waypoints per curve
    static constexpr float kReachDistance = 0.05f;  // local units

    const std::vector<glm::vec3>& waypoints() const { return pVectors_; }
    int waypointIndex() const { return index_; }

    static void Reflect(gf::TypeBuilder<CurveDisplay>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void DrawCurve();
    void DrawPath();

    int curveCount_ = 0;
    std::vector<glm::vec3> pVectors_;
    int index_ = 0;  // the waypoint the target is heading for
};

}  // namespace glassfire
