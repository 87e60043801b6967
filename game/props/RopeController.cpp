/*
 * Connects the rope simulation to the scene. OnStart builds the chain, OnFixedUpdate feeds the
 * anchor position, tuning values and load mass into the solver, and OnUpdate draws the resulting
 * points and places the load on the lowest one. allRopeSections is the state they share, and
 * simulating_ is a one-way latch that ends both the physics and the carrying of the load.
 */
#include "game/props/RopeController.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace glassfire {

void RopeController::Reflect(gf::TypeBuilder<RopeController>& t) {
    t.Field("whatTheRopeIsConnectedTo", &RopeController::whatTheRopeIsConnectedTo)
        .Field("whatIsHangingFromTheRope", &RopeController::whatIsHangingFromTheRope)
        .Field("allRopeSections", &RopeController::allRopeSections)
        .Field("kRope", &RopeController::kRope)
        .Field("dRope", &RopeController::dRope)
        .Field("aRope", &RopeController::aRope)
        .Field("mRopeSection", &RopeController::mRopeSection);
}

void RopeController::OnStart() {
    lineRenderer_ = GetComponent<gf::LineRenderer>();
    if (!lineRenderer_) gf::log::Error("{}: RopeController has no LineRenderer; the rope is not drawn", gameObject().path());
    if (!whatTheRopeIsConnectedTo) {
        gf::log::Error("{}: RopeController has no anchor (whatTheRopeIsConnectedTo); no rope is built", gameObject().path());
        // Clearing the latch here makes EndsPresent return early, so the absent anchor is not
        // reported a second time as lost.
        simulating_ = false;
        return;
    }
    const glm::vec3 top = whatTheRopeIsConnectedTo->transform().position();
    allRopeSections.clear();
    // Counts down so that the lowest point is stored first: i = 6 gives index 0, 6 units below the
    // anchor, and i = 0 gives index 6, at the anchor itself. The solver relies on this order.
    for (int i = kSectionCount - 1; i >= 0; --i)
        allRopeSections.emplace_back(top - glm::vec3(0.0f, float(i) * ropeSectionLength_, 0.0f));
}

// Called from both the physics and the frame tick; whichever notices the loss first logs it and
// clears simulating_, and nothing here sets it again. A reference that still resolves but whose
// object is marked destroyed counts as gone. If both ends are gone, the message names the anchor.
bool RopeController::EndsPresent() {
    if (!simulating_) return false;
    const bool anchor = whatTheRopeIsConnectedTo && !whatTheRopeIsConnectedTo->destroyed();
    const bool load = whatIsHangingFromTheRope && !whatIsHangingFromTheRope->destroyed();
    if (anchor && load) return true;
    gf::log::Info("{}: the rope lost its {}; it holds its last shape", gameObject().path(),
                  anchor ? "hanging object" : "anchor");
    simulating_ = false;
    return false;
}

void RopeController::OnFixedUpdate() {
    if (allRopeSections.empty() || !EndsPresent()) return;
    // Rebuilt on each tick, so changed tuning values or a changed body mass act from the next
    // step. With no body found, hangingMass keeps its default of 0.
    RopeParams params;
    params.sectionLength = ropeSectionLength_;
    params.k = kRope;
    params.d = dRope;
    params.a = aRope;
    params.m = mRopeSection;
    // The body may sit on the object itself or on what it holds (a hook holding a bottle);
    // once a held bottle is shot the rope goes light.
    if (const gf::Rigidbody* body = whatIsHangingFromTheRope->GetComponentInChildren<gf::Rigidbody>())
        params.hangingMass = body->mass;
    UpdateRopeSimulation(allRopeSections, whatTheRopeIsConnectedTo->transform().position(), world().time().fixedDeltaTime,
                         params);
}

void RopeController::OnUpdate() {
    if (allRopeSections.size() < 2) return;
    // Drawn before the check on the ends, so a rope that has lost its load stays visible in its
    // last shape.
    DisplayRope();
    if (!EndsPresent()) return;
    gf::Transform& load = whatIsHangingFromTheRope->transform();
    // The position is set before LookAt, because the facing direction depends on where the load
    // stands. Point 1 is the next one up, hence the two-point minimum above.
    load.SetPosition(allRopeSections[0].pos);
    load.LookAt(allRopeSections[1].pos, glm::vec3(0, 1, 0));
}

void RopeController::DisplayRope() {
    if (!lineRenderer_) return;
    lineRenderer_->startWidth = kLineWidth;
    lineRenderer_->endWidth = kLineWidth;
    linePoints_.clear();
    for (const RopeSection& s : allRopeSections) linePoints_.push_back(s.pos);
    lineRenderer_->SetPositions(linePoints_);
}

}  // namespace glassfire
