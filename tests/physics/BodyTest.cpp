/*
 * Checks how rigid bodies move and how they keep in step with their scene objects. Tests build
 * boxes and bodies with the fixture's helpers, set fields or apply forces, advance the simulation
 * with Step and compare velocity and position with values worked out by hand. Changes to an
 * object's transform flow into the simulation at a step, and simulated motion is written back to
 * the transform. Raycasts confirm that the colliders went along.
 */
#include "tests/physics/PhysicsFixture.h"

#include "engine/core/Json.h"

namespace gf::test {
namespace {

// Expected positions are computed with this value, so it has to equal the time one Step advances;
// 50 steps make one second.
constexpr float kDt = 0.02f;

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        glm::vec3 impulse;
        glm::vec3 velocity;
    };
    // Velocity is impulse over mass: 4 / 2 = 2, 20 / 0.5 = 40 and -2 / 4 = -0.5. These values are
    // exact in floating point, which allows the strict comparison below.
    const Case cases[] = {{2.0f, {4, 0, 0}, {2, 0, 0}}, {0.5f, {0, 20, 0}, {0, 40, 0}}, {4.0f, {0, 0, -2}, {0, 0, -0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        GameObject& o = Box("Bottle", {0, 0, 0});
        Rigidbody& rb = Body(o, c.mass);
        // Gives the body some speed and one step of motion first, so the launch below starts from
        // a moving body and any leftover speed would show.
        rb.velocity = {7, 7, 7};
        Step();
        // The thrower's launch: stop, then kick.
        rb.velocity = glm::vec3(0.0f);
        rb.AddImpulse(c.impulse);
        // Compared before a step runs: an impulse has to change the velocity at once, not at the
        // next step.
        EXPECT_EQ(rb.velocity, c.velocity);
        const glm::vec3 before = o.transform().position();
        Step();
        EXPECT_NEAR(glm::length(rb.velocity - c.velocity), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(o.transform().position() - (before + c.velocity * kDt)), 0.0f, 1e-4f);
        // The next case puts its box at the same spot, so this one has to leave the simulation
        // first; the step lets the removal take effect.
        world.Destroy(&o);
        Step();
    }
}

TEST_F(PhysicsTest, FieldsDriveTheMotion) {
    using Setup = std::function<void(Rigidbody&)>;
    struct Case {
        const char* what;
        Setup setup;
        // Forces act for a single step, so they are added again before each one, while setup runs
        // once.
        Setup everyStep;
        glm::vec3 velocityAfterOneSecond;
    };
    const Setup nothing = [](Rigidbody&) {};
    // The expected values follow from one second of motion: 6 N on 2 kg gives 3 units per second.
    // Drag 1 takes 10 down to 10 / e, about 3.68. With the tolerance of 0.02, a plain factor of
    // 0.98 per step would fail, as it ends near 3.64.
    const Case cases[] = {
        {"coasts without drag", [](Rigidbody& rb) { rb.velocity = {10, 0, 0}; }, nothing, {10, 0, 0}},
        {"drag decays the speed", [](Rigidbody& rb) { rb.velocity = {10, 0, 0}; rb.drag = 1; }, nothing, {10 * std::exp(-1.0f), 0, 0}},
        {"gravity pulls down", [](Rigidbody& rb) { rb.useGravity = true; }, nothing, {0, -9.81f, 0}},
        {"force of 6 N on 2 kg", [](Rigidbody& rb) { rb.mass = 2; }, [](Rigidbody& rb) { rb.AddForce({0, 0, 6}); }, {0, 0, 3}},
        {"acceleration whatever the mass", [](Rigidbody& rb) { rb.mass = 5; },
         [](Rigidbody& rb) { rb.AddForce({1, 0, 0}, ForceMode::Acceleration); }, {1, 0, 0}},
        {"kinematic ignores gravity and forces", [](Rigidbody& rb) { rb.useGravity = true; rb.isKinematic = true; },
         [](Rigidbody& rb) { rb.AddForce({0, 9, 0}); }, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = Box("Body", {0, 100, 0});
        Rigidbody& rb = Body(o);
        c.setup(rb);
        for (int i = 0; i < 50; ++i) {
            c.everyStep(rb);
            Step();
        }
        EXPECT_NEAR(glm::length(rb.velocity - c.velocityAfterOneSecond), 0.0f, 0.02f);
        world.Destroy(&o);
        Step();
    }
}

TEST_F(PhysicsTest, ZeroVelocityStopsAndSleepHolds) {
    GameObject& o = Box("Puck", {0, 0, 0});
    Rigidbody& rb = Body(o);
    rb.velocity = {5, 0, 0};
    Step(5);
    rb.velocity = glm::vec3(0.0f);
    const glm::vec3 stopped = o.transform().position();
    Step(10);
    // Without gravity nothing may move a stopped body, so the position has to match exactly and
    // not just closely.
    EXPECT_EQ(o.transform().position(), stopped);
    EXPECT_EQ(rb.velocity, glm::vec3(0.0f));

    // Gravity is switched on before Sleep, so holding still for ten steps is owed to sleeping and
    // not to a lack of forces.
    rb.useGravity = true;
    rb.Sleep();
    Step(10);
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(o.transform().position(), stopped);
    rb.WakeUp();
    Step(10);
    // Ten steps of free fall cover about 0.22 units, so the limit of 0.1 leaves room while still
    // requiring real motion.
    EXPECT_LT(o.transform().position().y, stopped.y - 0.1f);
}

TEST_F(PhysicsTest, SettingThePositionTeleportsTheBodyKeepingItsVelocity) {
    GameObject& o = Box("Bottle", {0, 0, 0});
    Rigidbody& rb = Body(o, 1, true);
    // Ten steps of gravity bring the speed to about -1.96, so there is a velocity worth keeping
    // when the object is moved.
    Step(10);
    const float falling = rb.velocity.y;
    ASSERT_LT(falling, -1.0f);

    o.transform().localPosition = {-17, 13, -15};  // parked out of sight
    Step();
    EXPECT_NEAR(o.transform().position().x, -17, 1e-4f);
    // Velocity is updated before position within a step: -1.96 becomes about -2.16, and the body
    // drops 2.16 * 0.02 = 0.043 from its new height of 13.
    EXPECT_NEAR(o.transform().position().y, 13 + (falling - 9.81f * kDt) * kDt, 1e-3f);
    EXPECT_NEAR(rb.velocity.y, falling - 9.81f * kDt, 1e-3f);
    // A ray finds it at its new place.
    EXPECT_TRUE(Raycast(world, {-17, 13, -20}, {0, 0, 1}, 10));
}

TEST_F(PhysicsTest, BodiesBelowAMovingBodyMoveOnTheirOwn) {
    // Written back in the order First, Carrier, Second: the carrier's write must neither drag
    // First along a second time nor leave Second placed against where the carrier was.
    GameObject& carrier = world.CreateObject("Carrier");
    // The turn makes the carrier's local axes differ from the world's, so mixing up the two spaces
    // would shift the children.
    carrier.transform().SetEulerAngles({0, 30, 0});
    GameObject& first = Box("First", {-3, 0, 0}, glm::vec3(1), &carrier);
    // The order of these Body calls sets the write-back order the test is about, one child before
    // the carrier and one after; do not regroup them.
    Rigidbody& firstBody = Body(first);
    Rigidbody& carrierBody = Body(carrier);
    GameObject& second = Box("Second", {3, 0, 0}, glm::vec3(1), &carrier);
    Rigidbody& secondBody = Body(second);
    for (Rigidbody* rb : {&firstBody, &carrierBody, &secondBody}) rb->velocity = {0, 0, 5};  // all alike
    const glm::vec3 firstAt = first.transform().localPosition;
    const glm::vec3 secondAt = second.transform().localPosition;
    Step(30);
    // 30 steps * 0.02 * 5 = 3 units. The children have the same world velocity, so their positions
    // relative to the carrier must stay as they were.
    EXPECT_NEAR(carrier.transform().position().z, 30 * kDt * 5, 1e-3f);
    EXPECT_LT(glm::distance(first.transform().localPosition, firstAt), 1e-3f);
    EXPECT_LT(glm::distance(second.transform().localPosition, secondAt), 1e-3f);

    // A sleeping body stays where it sleeps while the one above it moves on.
    secondBody.Sleep();
    // Taken in world space: to stay put there, the sleeping child's local position has to change
    // as its parent moves away.
    const glm::vec3 sleepsAt = second.transform().position();
    Step(10);
    EXPECT_LT(glm::distance(second.transform().position(), sleepsAt), 1e-3f);
    // Ten more steps add one unit, so asking for half of it shows that the carrier did not stop
    // with its child.
    EXPECT_GT(carrier.transform().position().z, 30 * kDt * 5 + 0.5f);
}

TEST_F(PhysicsTest, BodyFallsOntoTheFloorAndRests) {
    // The floor has a collider but no body, so it stays fixed. Its centre at -0.5 and height of 1
    // put the top at 0, where a box one unit high rests with its centre at 0.5.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Box("Crate", {0, 3, 0});  // the collider first, the body after it
    Body(crate, 1, true);
    // The fall of 2.5 units takes about 0.7 seconds; three seconds leave time to settle.
    Step(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(crate.GetComponent<Rigidbody>()->velocity), 0.05f);
    EXPECT_EQ(Raycast(world, {0, 5, 0}, {0, -1, 0}, 10)->gameObject(), &crate);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndPushes) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({0, 0.5f, 0});
    ball.AddComponent<SphereCollider>();
    Body(ball, 1, true);
    GameObject& paddle = Box("Paddle", {-3, 0.5f, 0});
    Rigidbody& kinematic = Body(paddle);
    kinematic.isKinematic = true;
    Step(5);
    for (int i = 0; i < 50; ++i) {
        // The object's transform is moved, not the body, so the simulation has to pick up the
        // change and derive a push from it. 50 moves of 0.1 take the paddle from -3 to 2.
        paddle.transform().Translate({0.1f, 0, 0}, Space::World);  // 5 units per second
        Step();
    }
    EXPECT_NEAR(paddle.transform().position().x, 2.0f, 1e-4f);  // never moved by the simulation
    EXPECT_GT(ball.transform().position().x, 2.4f);              // pushed ahead of it

    // The target is reached in the following step, exactly and without gravity or contacts
    // altering it; the transform and the collider both have to arrive.
    kinematic.MovePosition({0, 3, 5});
    Step();
    EXPECT_EQ(paddle.transform().position(), glm::vec3(0, 3, 5));
    EXPECT_EQ(Raycast(world, {0, 3, 0}, {0, 0, 1}, 10)->gameObject(), &paddle);
}

TEST_F(PhysicsTest, SceneFilesConfigureBodiesAndCopiesGetTheirOwn) {
    const Json scene = Json::parse(R"({"objects": [
        {"name": "Crate", "position": [0, 10, 0], "components": [
            {"type": "Rigidbody", "mass": 2, "drag": 0.5},
            {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]}]}]})");
    // Fatal on failure, because the crate found by name below is used without a null check.
    ASSERT_TRUE(world.AddSceneJson(scene, "test scene").ok);
    GameObject& crate = *world.FindByName("Crate");
    EXPECT_EQ(crate.GetComponent<Rigidbody>()->mass, 2.0f);
    // Copied before the first step and then moved aside, so the two do not touch and can fall side
    // by side.
    GameObject* copy = world.Instantiate(crate);
    copy->transform().SetPosition({5, 20, 0});
    copy->name = "Copy";
    Step(25);
    EXPECT_EQ(world.GetSystem<PhysicsWorld>()->bodyCount(), 2u);
    const float fallen = 10 - crate.transform().position().y;
    EXPECT_GT(fallen, 0.5f);
    // Starting heights differ, so the distances fallen are compared. Equal falls show that the
    // copy took over the drag, and the body count above that it has a body of its own.
    EXPECT_NEAR(20 - copy->transform().position().y, fallen, 1e-3f);
    EXPECT_NEAR(copy->transform().position().x, 5, 1e-4f);
    // The centre offset reaches the ray: the box spans y 0 to 2 above the copy's origin.
    const float top = copy->transform().position().y + 2;
    EXPECT_NEAR(Raycast(world, {5, 30, 0}, {0, -1, 0}, 50)->point.y, top, 1e-3f);
    // The ray reports the object that owns the body, which must be the copy and not the crate it
    // was made from.
    EXPECT_EQ(Raycast(world, {5, 30, 0}, {0, -1, 0}, 50)->rigidbodyObject(), copy);
}

}  // namespace
}  // namespace gf::test
