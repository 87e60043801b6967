/*
 * Samples a chain of curves into pVectors_ at the start, then walks the target through that list.
 * DrawCurve fills the list and DrawPath turns it into line points; OnUpdate steers by the same
 * list, so the samples stay fixed even if the control points move later. An empty list means no
 * path, and the update then leaves the target alone.
 */
#include "game/props/CurveDisplay.h"

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/World.h"
#include "game/props/Bezier.h"

namespace glassfire {

void CurveDisplay::Reflect(gf::TypeBuilder<CurveDisplay>& t) {
    t.Field("controlPoints", &CurveDisplay::controlPoints).Field("target", &CurveDisplay::target).Field("speed", &CurveDisplay::speed);
}

void CurveDisplay::OnStart() { DrawCurve(); }

void CurveDisplay::DrawCurve() {
    // Neighbouring curves share an end point, so each curve costs three more. Seven points make
    // two curves, 0 to 3 and 3 to 6; six also count as two, but the second then stops at the
    // missing point 6.
    curveCount_ = int(controlPoints.size() / 3);
    pVectors_.clear();
    if (curveCount_ == 0) {
        gf::log::Error("{}: CurveDisplay has {} control points, too few for a curve; the target stays put",
                       gameObject().path(), controlPoints.size());
        return;
    }
    if (controlPoints.size() % 3 != 1)
        gf::log::Warn("{}: CurveDisplay has {} control points; a chain of curves needs 3C + 1", gameObject().path(),
                      controlPoints.size());
    for (int c = 0; c < curveCount_; ++c) {
        glm::vec3 p[4];
        for (int k = 0; k < 4; ++k) {
            const std::size_t i = std::size_t(3 * c + k);
            if (i >= controlPoints.size() || !controlPoints[i]) {
                gf::log::Error("{}: CurveDisplay control point {} is missing; the path ends before curve {}",
                               gameObject().path(), i, c);
                // Waypoints of the curves before this one are kept, so the target still loops over
                // those.
                return;
            }
            p[k] = controlPoints[i]->transform().localPosition;
        }
        // Starts at 1 because t = 0 repeats the end of the previous curve. Two full curves give
        // 100 waypoints.
        for (int j = 1; j <= SEGMENT_COUNT; ++j)
            pVectors_.push_back(CalculateCubicBezierPoint(float(j) / float(SEGMENT_COUNT), p[0], p[1], p[2], p[3]));
    }
    DrawPath();
}

void CurveDisplay::DrawPath() {
    gf::LineRenderer* line = GetComponent<gf::LineRenderer>();
    if (!line || pVectors_.empty()) return;
    // Waypoints are local to the control points' parent; the line lives in this object's
    // space, so it moves with it.
    const gf::GameObject* parent = controlPoints[0]->parent();
    std::vector<glm::vec3> points;
    points.reserve(pVectors_.size() + 1);
    for (const glm::vec3& w : pVectors_)
        points.push_back(transform().InverseTransformPoint(parent ? parent->transform().TransformPoint(w) : w));
    points.push_back(points.front());  // back to the first waypoint, as the target goes
    line->useWorldSpace = false;
    line->SetPositions(points);
}

void CurveDisplay::OnUpdate() {
    if (!target || pVectors_.empty()) return;
    // A reference, so the assignment below moves the target and the reach test afterwards measures
    // from its new place.
    glm::vec3& position = target->transform().localPosition;
    const glm::vec3 w = pVectors_[std::size_t(index_)];
    const glm::vec3 toGo = w - position;
    const float distance = glm::length(toGo);
    const float step = world().time().deltaTime * speed;
    // Landing on w when the step covers the distance prevents overshoot. Otherwise the move is a
    // fraction: 0.1 of 0.3 goes a third of the way. The zero test keeps the division off a zero
    // distance even if speed is negative.
    position = distance <= step || distance == 0.0f ? w : position + toGo * (step / distance);
    // The modulo sends the index from the last waypoint back to 0, which closes the loop.
    if (glm::length(w - position) < kReachDistance) index_ = (index_ + 1) % int(pVectors_.size());
}

}  // namespace glassfire
