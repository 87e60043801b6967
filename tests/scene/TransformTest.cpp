// Euler angles in the z, x, y order, their round trip, and the transform conversions.
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Random.h"
#include "tests/scene/Probe.h"

namespace gf::test {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
// q and -q are the same rotation.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

TEST(Euler, BuildsTheZTurnThenXThenY) {
    const glm::vec3 angles{30, 50, 70};
    const glm::quat expected = Turn(50, {0, 1, 0}) * Turn(30, {1, 0, 0}) * Turn(70, {0, 0, 1});
    EXPECT_TRUE(SameRotation(EulerToQuat(angles), expected));

    struct Case {
        glm::vec3 euler, in, out;
    } const cases[] = {
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z takes x to y, then x takes y to z
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},   // z takes y to -x, then y takes -x to z
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x takes z to -y, which y leaves alone
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(EulerToQuat(c.euler) * c.in, c.out)) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {370, 725, -400}, {89.9f, 10, 10}, {89.5f, 40, 30}, {-89.2f, 10, 60},
                               {90, 30, 0}, {-90, 45, 20}, {180, 0, 0}, {0, 180, 180}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(SameRotation(EulerToQuat(back), EulerToQuat(e))) << e.x << " " << e.y << " " << e.z;
    }
    random::Seed(7);
    for (int i = 0; i < 1000; ++i) {
        const glm::vec3 e{random::Range(-360.0f, 360.0f), random::Range(-360.0f, 360.0f), random::Range(-360.0f, 360.0f)};
        ASSERT_TRUE(SameRotation(EulerToQuat(QuatToEuler(EulerToQuat(e))), EulerToQuat(e))) << e.x << " " << e.y << " " << e.z;
    }
    // Exact angles read back as written.
    EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}));
    EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({-10, 0, 0})), {350, 0, 0}));
}

class Transforms : public SceneTest {};

TEST_F(Transforms, RotateInSelfSpaceTurnsAboutTheNodesOwnAxes) {
    Transform& t = world.CreateObject("T").transform();
    t.SetLocalEulerAngles({0, 90, 0});  // forward is now +x
    t.Rotate(glm::vec3{-90, 0, 0});     // pitch up about its own x (which points to -z)
    EXPECT_TRUE(Near(t.forward(), {0, 1, 0}));
    EXPECT_TRUE(SameRotation(t.localRotation, EulerToQuat({0, 90, 0}) * EulerToQuat({-90, 0, 0})));

    Transform& w = world.CreateObject("W").transform();
    w.SetLocalEulerAngles({0, 90, 0});
    w.Rotate(glm::vec3{-90, 0, 0}, Space::World);  // about the world's x
    EXPECT_TRUE(SameRotation(w.localRotation, EulerToQuat({-90, 0, 0}) * EulerToQuat({0, 90, 0})));
    EXPECT_TRUE(Near(w.forward(), {1, 0, 0}));
}

TEST_F(Transforms, ChildPoseFollowsTheParentAndConvertsBothWays) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().localScale = glm::vec3(2.0f);
    GameObject& child = world.CreateObject("Child", &parent);
    child.transform().localPosition = {0, 0, 1};

    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
    const glm::vec3 p{3, -1, 4};
    EXPECT_TRUE(Near(parent.transform().InverseTransformPoint(parent.transform().TransformPoint(p)), p));
    EXPECT_TRUE(Near(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1}));

    child.transform().SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(child.transform().position(), {0, 5, 0}));
    child.transform().SetEulerAngles({0, 0, 0});
    EXPECT_TRUE(Near(child.transform().forward(), {0, 0, 1}));

    // Moving it to another parent keeps its place in the world.
    child.SetParent(nullptr);
    EXPECT_TRUE(Near(child.transform().position(), {0, 5, 0}));
    EXPECT_TRUE(Near(child.transform().lossyScale(), {2, 2, 2}));
}

TEST_F(Transforms, LookAtFacesTheTargetWithTheUpHint) {
    Transform& t = world.CreateObject("Eye").transform();
    t.localPosition = {1, 1, 1};
    t.LookAt({1, 1, 5});
    EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
    t.LookAt({4, 5, 1});
    EXPECT_TRUE(Near(t.forward(), {0.6f, 0.8f, 0}));
    EXPECT_NEAR(glm::dot(t.right(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);  // no roll
    t.LookAt({1, 9, 1});  // straight up: the hint is parallel, still a valid rotation
    EXPECT_TRUE(Near(t.forward(), {0, 1, 0}));
}

}  // namespace
}  // namespace gf::test
