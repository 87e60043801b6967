#pragma once
// A rope of 7 points (6 links of rest length 1) hanging from an anchor, simulated on every
// physics tick (RopeSimulation.h) and drawn as a line on every frame tick, which also
// carries the hanging object on the lowest point, facing up the rope.
//
// The chain is built on the first frame straight below the anchor. Once the hanging object
// or the anchor is gone (a shot bottle), the rope holds its last shape and stops
// simulating. The hanging object's body is moved by the rope, so layouts make it kinematic.
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/props/RopeSimulation.h"

namespace glassfire {

class RopeController : public gf::Component {
public:
    gf::Ref<gf::GameObject> whatTheRopeIsConnectedTo;  // the anchor
    gf::Ref<gf::GameObject> whatIsHangingFromTheRope;  // its (or its children's) body's mass loads point 0
    std::vector<RopeSection> allRopeSections;          // index 0 = lowest point
    float kRope = 40.0f;        // spring stiffness
    float dRope = 2.0f;         // spring damping
    float aRope = 0.05f;        // quadratic air drag
    float mRopeSection = 0.2f;  // kilograms per point

    static constexpr int kSectionCount = 7;
    static constexpr float kLineWidth = 0.2f;  // world units

    float ropeSectionLength() const { return ropeSectionLength_; }
    // False once the anchor or the hanging object is gone: the rope holds its shape.
    bool simulating() const { return simulating_; }

    static void Reflect(gf::TypeBuilder<RopeController>& t);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    // False (and simulating_ cleared, logged once) when the anchor or the load is gone.
    bool EndsPresent();
    void DisplayRope();

    gf::Ref<gf::LineRenderer> lineRenderer_;
    float ropeSectionLength_ = 1.0f;  // rest length L, world units
    bool simulating_ = true;
    std::vector<glm::vec3> linePoints_;  // kept to avoid a new buffer per frame
};

}  // namespace glassfire
