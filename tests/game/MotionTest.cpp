// The motion family at chosen clock values: each table row is a game-clock time and the
// pose the formula gives there.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "game/props/PingPong.h"
#include "game/props/UpDownPingPong.h"
#include "engine/core/Log.h"
#include "tests/game/PropsFixture.h"

namespace glassfire::test {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Same rotation (q and -q are one turn).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const char* what) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // tolerance accepts turns up to about half a degree apart.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

TEST(PingPongTest, TriangleWave) {
    // The wave repeats after twice the length. With length 2, t 3 is one past the peak and gives
    // 1, t 5 is one into the second period and gives 1, and t -1 wraps to 3. A length of 0 has no
    // period and must still give 0.
    struct Case {
        float t, length, expected;
    } cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {0.5f, 0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(PingPong(c.t, c.length), c.expected, 1e-5f) << "t " << c.t;
}

TEST_F(PropsTest, LineMoversFollowTheTriangleWave) {
    // Speed 2, Length 3 along +x from (1, 0, 0): c * Speed = 3 is the far end.
    AddScene(R"({"objects": [
        {"name": "Shelf", "position": [1, 0, 0], "components": [
            {"type": "PingPongAToB", "Speed": 2, "Length": 3, "direction": [1, 0, 0]}]},
        {"name": "Cart", "position": [1, 0, 0], "components": [
            {"type": "RailContainer", "Speed": 2, "Length": 3, "direction": [1, 0, 0], "Wheels": ["Cart/W1", "Cart/W2"]}],
         "children": [{"name": "W1", "rotation": [10, 20, 0]}, {"name": "W2"}]},
        {"name": "BareCart", "position": [1, 0, 0], "components": [
            {"type": "RailContainer", "Speed": 2, "Length": 3, "direction": [1, 0, 0]}]}]})");
    Frame();
    // Travel is clock * Speed folded between 0 and 3, so a full cycle is 6 units or 3 s. Clock
    // 2.25 gives 4.5, which folds to 1.5; clock 3.5 gives 7, one unit into the next cycle.
    struct Case {
        double clock;
        float travel;
    } cases[] = {{0.0, 0.0f}, {0.75, 1.5f}, {1.5, 3.0f}, {2.25, 1.5f}, {3.0, 0.0f}, {3.5, 1.0f}};
    for (const Case& c : cases) {
        TickAt(c.clock);
        const glm::vec3 expected(1.0f + c.travel, 0.0f, 0.0f);
        ExpectNear(Find("Shelf").transform().localPosition, expected, "PingPongAToB");
        ExpectNear(Find("Cart").transform().localPosition, expected, "RailContainer");
        ExpectNear(Find("BareCart").transform().localPosition, expected, "RailContainer without wheels");
        // Each unit travelled turns a wheel by -30 degrees about z, so the far end at 3 units is
        // -90. W1 starts with x and y angles of 10 and 20, which the mover replaces with 0.
        const glm::quat wheel = gf::EulerToQuat({0.0f, 0.0f, -c.travel * 30.0f});
        ExpectSameRotation(Find("Cart/W1").transform().localRotation, wheel, "wheel 1 (x and y reset)");
        ExpectSameRotation(Find("Cart/W2").transform().localRotation, wheel, "wheel 2");
    }
}

TEST_F(PropsTest, SineMoversFollowTheClock) {
    AddScene(R"({"objects": [
        {"name": "Bob", "position": [0, 2, 0], "components": [
            {"type": "Movementcontroller", "moveDir": [0, 1, 0], "speed": 2, "length": 0.5}]},
        {"name": "Wheel", "position": [5, 0, 0], "rotation": [0, 90, 0], "components": [
            {"type": "RotationWithMovement", "Speed": 1, "lengthToMove": 3, "radius": 2}]}]})");
    Frame();
    const glm::quat wheelStart = gf::EulerToQuat({0, 90, 0});
    for (double clock : {0.0, 0.4, 0.785398, 1.3, 2.0, 4.0}) {
        TickAt(clock);
        const float bob = float(std::sin(clock * 2.0)) * 0.5f;
        ExpectNear(Find("Bob").transform().localPosition, {0.0f, 2.0f + bob, 0.0f}, "Movementcontroller");
        const float roll = float(std::sin(clock)) * 3.0f;
        // The wheel is yawed by 90 degrees, yet it travels along the world's x axis, not its own.
        // At clock 2.0 the travel is 3 * 0.909 = 2.73 units, which with radius 2 is a roll of
        // -1.36 radians.
        ExpectNear(Find("Wheel").transform().localPosition, {5.0f + roll, 0.0f, 0.0f}, "RotationWithMovement travel");
        // Rolls about its own initial z axis by -(travel / radius) radians.
        const glm::quat expected = wheelStart * glm::angleAxis(-roll / 2.0f, glm::vec3(0, 0, 1));
        ExpectSameRotation(Find("Wheel").transform().localRotation, expected, "RotationWithMovement roll");
    }
}

// The entry with a null obj sits between the two real ones, so entry B moves only if the loop
// steps over the gap and goes on. The nodes are given no position in the scene; the rest point
// comes from each entry's startPos.
TEST_F(PropsTest, UpDownPingPongMovesEachEntryAndSkipsMissingNodes) {
    AddScene(R"({"objects": [
        {"name": "Group", "components": [{"type": "UpDownPingPong", "childObjects": [
            {"obj": "Group/A", "Length": 2, "Speed": 1, "startPos": [0, 1, 0], "_direction": [0, 1, 0]},
            {"obj": null, "Length": 5, "Speed": 3},
            {"obj": "Group/B", "Length": 1, "Speed": 2, "startPos": [3, 0, 0], "_direction": [-1, 0, 0],
             "CanRotate": true, "rotationSpeed": 10}]}],
         "children": [{"name": "A"}, {"name": "B"}]}]})");
    Frame();
    float rocking = 0.0f;  // running sum of a * rotationSpeed, degrees
    for (double clock : {0.1, 0.5, 1.0, 2.5}) {
        TickAt(clock);
        ExpectNear(Find("Group/A").transform().localPosition, {0.0f, 1.0f + 2.0f * float(std::sin(clock)), 0.0f}, "entry A");
        const float b = float(std::sin(clock * 2.0));
        ExpectNear(Find("Group/B").transform().localPosition, {3.0f - b, 0.0f, 0.0f}, "entry B");
        // Position follows from the clock alone, but the rocking angle is added up once per
        // physics tick, so it also depends on how many ticks ran. Clock 0.1 adds 1.99 degrees and
        // 0.5 adds 8.41, which makes 10.40.
        rocking += b * 10.0f;
        ExpectSameRotation(Find("Group/B").transform().localRotation, gf::EulerToQuat({0, 0, rocking}), "entry B rocking");
        ExpectSameRotation(Find("Group/A").transform().localRotation, glm::quat(1, 0, 0, 0), "entry A does not rock");
    }
}

// SetPositions is called directly, with no frame run. It overwrites startPos with each node's
// place and turns pingPongDir into an axis: 0 is +y, 1 is -y, 2 is +x, 3 is -x. The unknown code 9
// is logged and leaves the _direction from the scene, here +z.
TEST_F(PropsTest, UpDownPingPongSetPositionsCapturesRestPoseAndAxis) {
    AddScene(R"({"objects": [
        {"name": "Group", "components": [{"type": "UpDownPingPong", "childObjects": [
            {"obj": "Group/A", "pingPongDir": 0}, {"obj": "Group/B", "pingPongDir": 1},
            {"obj": "Group/C", "pingPongDir": 2}, {"obj": "Group/D", "pingPongDir": 3},
            {"obj": "Group/E", "pingPongDir": 9, "_direction": [0, 0, 1]}]}],
         "children": [{"name": "A", "position": [1, 0, 0]}, {"name": "B", "position": [2, 0, 0]},
                      {"name": "C", "position": [3, 0, 0]}, {"name": "D", "position": [4, 0, 0]},
                      {"name": "E", "position": [5, 0, 0]}]}]})");
    gf::log::Capture log;
    auto* group = Find("Group").GetComponent<UpDownPingPong>();
    group->SetPositions();
    const glm::vec3 axes[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
    for (std::size_t i = 0; i < 5; ++i) {
        ExpectNear(group->childObjects[i].startPos, {float(i + 1), 0.0f, 0.0f}, "rest position");
        ExpectNear(group->childObjects[i]._direction, axes[i], "axis");
    }
    EXPECT_TRUE(log.Contains("pingPongDir 9", gf::LogLevel::Error));
}

TEST_F(PropsTest, RotationControllerSpinsSwingsAndSpinsOnTheUnscaledClock) {
    AddScene(R"({"objects": [
        {"name": "Spin", "rotation": [0, 30, 0], "components": [
            {"type": "RotationController", "direction": [0, 1, 2], "Speed": 1.5, "isConinues": true}]},
        {"name": "Swing", "rotation": [0, 0, 40], "components": [
            {"type": "RotationController", "direction": [1, 0, 0], "Speed": 2, "AngleToRotate": 25}]},
        {"name": "Last", "components": [
            {"type": "RotationController", "direction": [1, 0, 0], "Speed": 3, "isConinues": true, "lastbullet": true}]}]})");
    Frame();
    // Continuous: a fixed Euler step per physics tick, whatever the tick length.
    glm::quat spin = gf::EulerToQuat({0, 30, 0});
    // The step is (0, 1.5, 3) degrees. The expected turn starts from the scene's pose and takes
    // one step for each TickAt, although the clocks lie between 0.4 and 1.9 s apart.
    const glm::quat step = gf::EulerToQuat(glm::vec3(0, 1, 2) * 1.5f);
    const glm::quat swingStart = gf::EulerToQuat({0, 0, 40});
    for (double clock : {0.2, 0.6, 1.1, 3.0}) {
        TickAt(clock);
        spin = spin * step;
        ExpectSameRotation(Find("Spin").transform().localRotation, spin, "continuous");
        // The swing is an offset from the start pose about its own x axis, at most 25 degrees
        // either way. At clock 0.6 it is 25 * sin(1.2), about 23.3.
        const float swing = float(std::sin(clock * 2.0)) * 25.0f;
        ExpectSameRotation(Find("Swing").transform().rotation(),
                           swingStart * glm::angleAxis(glm::radians(swing), glm::vec3(1, 0, 0)), "swing");
    }

    // Time scale 0: physics ticks stop; the unscaled spin of `lastbullet` goes on.
    world().time().timeScale = 0.0f;
    const glm::quat spinFrozen = Find("Spin").transform().localRotation;
    glm::quat last = Find("Last").transform().localRotation;
    for (int i = 0; i < 3; ++i) {
        Frame();
        // The whole unscaled clock, not the frame's length, is multiplied by Speed, so the step
        // grows from frame to frame. The clock is read after Frame() to get the value that frame
        // used. The turn is about z although direction names x.
        last = last * gf::EulerToQuat({0.0f, 0.0f, float(world().time().unscaledClock) * 3.0f});
    }
    ExpectSameRotation(Find("Spin").transform().localRotation, spinFrozen, "no physics ticks at time scale 0");
    ExpectSameRotation(Find("Last").transform().localRotation, last, "lastbullet spin");
}

}  // namespace
}  // namespace glassfire::test
