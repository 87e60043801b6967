// The rope: its stretch limit, where the hanging mass acts, settling under a load, and the
// shape it holds once its bottle is shot.
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/props/RopeController.h"
#include "game/props/RopeSimulation.h"
#include "tests/game/PropsFixture.h"

namespace glassfire::test {
namespace {

// Link i joins points i and i + 1, so n points give n - 1 lengths. Chains are stored from the
// bottom up, which makes back() the top link. Writing the test as i + 1 < size() also covers an
// empty chain, where size() - 1 would wrap around.
std::vector<float> LinkLengths(const std::vector<RopeSection>& s) {
    std::vector<float> out;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) out.push_back(glm::length(s[i + 1].pos - s[i].pos));
    return out;
}

TEST(RopeStretchTest, OnePassPutsEveryLinkWithinTenPercent) {
    struct Case {
        const char* what;
        std::vector<float> lowerYs;  // points below the top at y = 0, top-down
        std::vector<float> expected;
    } cases[] = {
        {"short link pushed to 0.9 L", {-0.5f}, {-0.9f}},
        {"long link pulled to 1.1 L", {-2.0f}, {-1.1f}},
        {"link within the band left alone", {-1.05f}, {-1.05f}},
        {"a correction at the top carries down the chain", {-3.0f, -4.0f, -5.0f}, {-1.1f, -2.2f, -3.3f}},
    };
    for (const Case& c : cases) {
        std::vector<RopeSection> s;
        // The cases list points from the top down, but a chain holds its lowest point first, so
        // they are added in reverse and the top at y = 0 goes in last: -3, -4, -5 is stored as -5,
        // -4, -3, 0.
        for (auto it = c.lowerYs.rbegin(); it != c.lowerYs.rend(); ++it) {
            s.emplace_back(glm::vec3(0.0f, *it, 0.0f));
            s.back().vel = glm::vec3(1.0f, 2.0f, 3.0f);
        }
        s.emplace_back(glm::vec3(0.0f));
        ImplementMaximumStretch(s, 1.0f);
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            // The last element is the top, so k = 0 picks the point just below it, in step with
            // the order of expected.
            const RopeSection& point = s[s.size() - 2 - k];
            EXPECT_NEAR(point.pos.y, c.expected[k], 1e-5f) << c.what;
            EXPECT_EQ(point.vel, glm::vec3(1.0f, 2.0f, 3.0f)) << c.what << ": velocities are kept";
        }
    }
}

TEST(RopeForcesTest, OnlyTheLowestPointCarriesTheHangingMassAndStillPointsFeelNoDrag) {
    // Every link stretched by 0.1: inner points feel equal pulls up and down.
    std::vector<RopeSection> s;
    // Counting down puts the lowest point, y = -3.3, at index 0 and the top at index 3.
    for (int i = 3; i >= 0; --i) s.emplace_back(glm::vec3(0.0f, -1.1f * float(i), 0.0f));
    RopeParams params;
    params.hangingMass = 1.8f;
    const std::vector<glm::vec3> acc = CalculateAccelerations(s, params);
    // Each link is 1.1 long, 0.1 over its rest length. The lowest point is pulled from above only
    // and moves its own mass plus the 1.8 load; at the inner points the two pulls cancel and
    // gravity alone is left.
    const float pull = params.k * 0.1f;
    EXPECT_NEAR(acc[0].y, pull / (params.m + 1.8f) - 9.81f, 1e-4f);
    EXPECT_NEAR(acc[1].y, -9.81f, 1e-4f);
    EXPECT_NEAR(acc[2].y, -9.81f, 1e-4f);
    EXPECT_EQ(acc[3], glm::vec3(0.0f)) << "the anchor drives the top";

    // Moving points: drag a * s^2 against the velocity, on top of gravity.
    for (RopeSection& p : s) p.vel = glm::vec3(2.0f, 0.0f, 0.0f);
    const std::vector<glm::vec3> moving = CalculateAccelerations(s, params);
    // The speed is 2, so s squared is 4. Points that share one velocity do not move relative to
    // each other, which leaves drag as the only sideways force, and an inner point has the mass m
    // without the load.
    EXPECT_NEAR(moving[1].x, -params.a * 4.0f / params.m, 1e-4f);
}

class RopeSceneTest : public PropsTest {
protected:
    // The bottle's body is kinematic, so physics does not make it fall and the rope can place it;
    // its mass is the load on the rope. The first frame runs before the test looks at the chain,
    // because that frame builds it.
    void Build(float k, float loadMass) {
        AddScene(R"({"objects": [
            {"name": "Anchor", "position": [2, 10, 0]},
            {"name": "Bottle", "position": [0, 0, 0], "components": [
                {"type": "Rigidbody", "isKinematic": true, "mass": )" + std::to_string(loadMass) + R"(}]},
            {"name": "Rope", "components": [{"type": "LineRenderer"},
                {"type": "RopeController", "whatTheRopeIsConnectedTo": "Anchor", "whatIsHangingFromTheRope": "Bottle",
                 "kRope": )" + std::to_string(k) + "}]}]}");
        Frame();
        rope = Find("Rope").GetComponent<RopeController>();
    }
    RopeController* rope = nullptr;
};

TEST_F(RopeSceneTest, BuiltStraightBelowTheAnchorAndCarriesTheBottle) {
    Build(40.0f, 1.0f);
    ASSERT_EQ(rope->allRopeSections.size(), 7u);
    // The first frame builds the chain; the bottle is snapped onto its lowest point.
    Frame();
    EXPECT_NEAR(rope->allRopeSections[6].pos.y, 10.0f, 1e-5f);
    const glm::vec3 low = rope->allRopeSections[0].pos;
    EXPECT_NEAR(glm::length(Find("Bottle").transform().position() - low), 0.0f, 1e-4f);
    const glm::vec3 up = glm::normalize(rope->allRopeSections[1].pos - low);
    EXPECT_GT(glm::dot(Find("Bottle").transform().forward(), up), 0.999f) << "faces up the rope";
    const auto* line = Find("Rope").GetComponent<gf::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 7);
    EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
    EXPECT_EQ(line->GetPosition(0), low);
}

TEST_F(RopeSceneTest, SettlesWithTheTopLinkStretchedMost) {
    // Stiff enough that no link reaches the limit: each stretches by the weight below it.
    Build(200.0f, 0.5f);
    Frames(1500);
    const std::vector<float> links = LinkLengths(rope->allRopeSections);
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Link i holds the bottle and the i + 1 points below it, 0.2 each. The lowest link carries
        // 0.7 and stretches by 0.7 * 9.81 / 200 = 0.034; the top one carries 1.7 and stretches by
        // 0.083, still under the limit of 0.1.
        const float weightBelow = (0.5f + 0.2f * float(i + 1)) * 9.81f;
        EXPECT_NEAR(links[i], 1.0f + weightBelow / 200.0f, 2e-3f) << "link " << i;
        if (i > 0) {
            EXPECT_GT(links[i], links[i - 1]) << "link " << i;
        }
    }
}

TEST_F(RopeSceneTest, ALoadPastTheLimitIsHeldAtElevenTenths) {
    // By its spring alone the top link would stretch by (1.0 + 6 * 0.2) * 9.81 / 40 = 0.54, far
    // past 0.1, so here the limit decides the length.
    Build(40.0f, 1.0f);
    Frames(1500);
    const std::vector<float> links = LinkLengths(rope->allRopeSections);
    for (float link : links) EXPECT_LE(link, 1.1f + 1e-4f);
    EXPECT_NEAR(links.back(), 1.1f, 1e-4f) << "the top link carries the most and sits on the limit";
}

TEST_F(RopeSceneTest, FollowsTheAnchorThenHoldsItsShapeOnceTheBottleIsShot) {
    Build(40.0f, 1.0f);
    Frames(10);
    Find("Anchor").transform().localPosition = {4.0f, 10.0f, 0.0f};
    Frame();
    EXPECT_EQ(rope->allRopeSections[6].pos, glm::vec3(4.0f, 10.0f, 0.0f)) << "the top follows at once";
    Frames(20);
    EXPECT_GT(rope->allRopeSections[0].pos.x, 2.0f) << "the chain follows through the springs";

    world().Destroy(&Find("Bottle"));
    // One frame lets the rope notice that the bottle is gone before its shape is copied. The
    // anchor moves only after that, so any later change in the points would show that the rope
    // still follows it.
    Frame();
    const std::vector<RopeSection> held = rope->allRopeSections;
    Find("Anchor").transform().localPosition = {-3.0f, 12.0f, 0.0f};
    Frames(20);
    EXPECT_FALSE(rope->simulating());
    // Compared exactly, without a tolerance, because a rope that holds its shape leaves its points
    // untouched.
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(rope->allRopeSections[i].pos, held[i].pos) << i;
}

}  // namespace
}  // namespace glassfire::test
