#include "tests/physics/PhysicsFixture.h"

namespace gf::test {
namespace {

// A trigger at z 2, a box at z 5 (layer 0) and a box at z 10 (layer 3), all on the z axis.
class RaycastScene : public PhysicsTest {
protected:
    RaycastScene() {
        GameObject& trigger = Box("Trigger", {0, 0, 2});
        trigger.GetComponent<BoxCollider>()->isTrigger = true;
        Box("Near", {0, 0, 5});
        Box("Far", {0, 0, 10}).layer = 3;
    }
};

TEST_F(RaycastScene, NearestHitWithinLengthLayersAndTriggers) {
    struct Case {
        const char* what;
        float maxDistance;
        std::uint32_t mask;
        bool triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"nearest of two boxes", 100, ~0u, false, "Near", 4.5f},
        {"triggers when asked", 100, ~0u, true, "Trigger", 1.5f},
        {"hit inside the length", 4.6f, ~0u, false, "Near", 4.5f},
        {"hit beyond the length", 4.4f, ~0u, false, nullptr, 0},
        {"mask skips layer 0", 100, 1u << 3, false, "Far", 9.5f},
        {"mask selects nothing", 100, 1u << 5, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = RayZ(0, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->gameObject()->name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit->collider->gameObject().name, c.expected);
    }
}

TEST_F(RaycastScene, AllHitsNearestFirst) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : RaycastAll(world, {0, 0, 0}, {0, 0, 1}, 100, ~0u, true)) names.push_back(hit.gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Near", "Far"}));
}

TEST_F(RaycastScene, InactiveAndDestroyedObjectsAreNotHit) {
    GameObject& nearBox = *world.FindByName("Near");
    nearBox.SetActive(false);
    EXPECT_EQ(RayZ()->gameObject()->name, "Far");
    nearBox.SetActive(true);
    EXPECT_EQ(RayZ()->gameObject()->name, "Near");

    const std::optional<RaycastHit> kept = RayZ();
    world.Destroy(&nearBox);  // removed at the end of the frame, but no longer hit now
    EXPECT_EQ(RayZ()->gameObject()->name, "Far");
    EXPECT_EQ(kept->gameObject(), &nearBox);
    Step();
    EXPECT_EQ(RayZ()->gameObject()->name, "Far");
    // A hit kept past the removal reads empty instead of pointing at what was deleted.
    EXPECT_FALSE(kept->collider);
    EXPECT_EQ(kept->gameObject(), nullptr);
    EXPECT_EQ(kept->rigidbodyObject(), nullptr);
    EXPECT_EQ(world.GetSystem<PhysicsWorld>()->colliderCount(), 2u);
}

TEST_F(PhysicsTest, BodyObjectAndColliderObject) {
    // A body on a parent with two boxes on children, a static box beside it.
    GameObject& body = world.CreateObject("Body");
    body.transform().SetPosition({0, 0, 5});
    Body(body);
    Box("Left", {-2, 0, 5}, glm::vec3(1), &body);
    Box("Right", {2, 0, 6}, glm::vec3(1), &body);
    Box("Wall", {5, 0, 5});

    struct Case {
        float x;
        const char* collider;
        const char* bodyObject;
        float distance;
    };
    for (const Case& c : {Case{-2, "Left", "Body", 4.5f}, Case{2, "Right", "Body", 5.5f}, Case{5, "Wall", "Wall", 4.5f}}) {
        SCOPED_TRACE(c.collider);
        const auto hit = RayZ(c.x);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject()->name, c.collider);
        EXPECT_EQ(hit->rigidbodyObject()->name, c.bodyObject);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    }

    // Without their body the parts become static colliders; with it back they rejoin it.
    Rigidbody* rb = body.GetComponent<Rigidbody>();
    rb->SetEnabled(false);
    EXPECT_EQ(RayZ(-2)->rigidbodyObject()->name, "Left");
    EXPECT_EQ(world.GetSystem<PhysicsWorld>()->bodyCount(), 0u);
    rb->SetEnabled(true);
    EXPECT_EQ(RayZ(-2)->rigidbodyObject()->name, "Body");
    EXPECT_EQ(RayZ(2)->rigidbodyObject()->name, "Body");
    // Re-parented under the body, the wall becomes one of its parts, where it was. Rays
    // of the same phase see the change once it is synced.
    world.FindByName("Wall")->SetParent(&body);
    EXPECT_EQ(RayZ(5)->rigidbodyObject()->name, "Wall");
    SyncTransforms(world);
    EXPECT_EQ(RayZ(5)->rigidbodyObject()->name, "Body");
    EXPECT_NEAR(RayZ(5)->distance, 4.5f, 1e-3f);
    EXPECT_EQ(world.GetSystem<PhysicsWorld>()->colliderCount(), 3u);
}

// Moves its target in OnUpdate; the shooter, created after it, casts in the same OnUpdate pass.
struct Mover : Component {
    GameObject* target = nullptr;
    glm::vec3 to{0.0f};
    void OnUpdate() override { target->transform().localPosition = to; }
};
struct Shooter : Component {
    std::optional<RaycastHit> hit;
    float x = 0;
    void OnUpdate() override { hit = Raycast(world(), {x, 0, 0}, {0, 0, 1}, 100); }
};

TEST_F(PhysicsTest, ColliderMovedByAComponentIsHitWhereItWasMovedInTheSameFrame) {
    GameObject& parent = world.CreateObject("Rail");
    GameObject& box = Box("Bottle", {0, 0, 5}, glm::vec3(1), &parent);
    world.CreateObject("Mover").AddComponent<Mover>()->target = &parent;
    world.FindByName("Mover")->GetComponent<Mover>()->to = {3, 0, 2};  // carries the child to (3, 0, 7)
    Shooter* shooter = world.CreateObject("Shooter").AddComponent<Shooter>();
    shooter->x = 3;
    EXPECT_FALSE(Raycast(world, {3, 0, 0}, {0, 0, 1}, 100));  // not there yet

    Step();
    ASSERT_TRUE(shooter->hit);
    EXPECT_EQ(shooter->hit->gameObject(), &box);
    EXPECT_NEAR(shooter->hit->distance, 6.5f, 1e-3f);
    EXPECT_FALSE(Raycast(world, {0, 0, 0}, {0, 0, 1}, 100));  // gone from where it was

    // Scale is followed too: three times as large, the box's face comes 1 unit nearer.
    box.transform().localScale = glm::vec3(3);
    Step();
    EXPECT_NEAR(shooter->hit->distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, FieldsSetByCodeAndBadInput) {
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({0, 0, 5});
    SphereCollider* sphere = ball.AddComponent<SphereCollider>();
    sphere->radius = 2;  // right after AddComponent: counts
    EXPECT_NEAR(RayZ()->distance, 3.0f, 1e-3f);
    Step();
    sphere->center = {0, 0, 1};  // a later change is noticed at the next sync
    Step();
    EXPECT_NEAR(RayZ()->distance, 4.0f, 1e-3f);

    log::Capture capture;
    sphere->radius = -1;
    Step();
    EXPECT_FALSE(RayZ());
    EXPECT_TRUE(capture.Contains("SphereCollider on 'Ball': radius must be positive", LogLevel::Error));
    sphere->radius = 1;
    sphere->Refresh();
    EXPECT_NEAR(RayZ()->distance, 5.0f, 1e-3f);
    // A direction too long to square is still a direction.
    const auto alongALongOne = Raycast(world, {0, 0, 0}, {0, 0, 1e30f}, 100);
    ASSERT_TRUE(alongALongOne);
    EXPECT_NEAR(alongALongOne->distance, 5.0f, 1e-3f);

    EXPECT_FALSE(Raycast(world, {0, 0, 0}, {0, 0, 0}, 100));
    EXPECT_FALSE(Raycast(world, {0, 0, 0}, {0, 0, 1}, -1));
    EXPECT_TRUE(capture.Contains("non-zero direction", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("maximum distance -1", LogLevel::Error));
}

// Offers a mesh's vertices, as a mesh filter would.
struct Pyramid : Component, MeshSource {
    std::vector<glm::vec3> CollisionPoints() const override { return {{0, 0, -1.5f}, {1, 1, 1}, {-1, 1, 1}, {0, -1, 1}}; }
};

TEST_F(PhysicsTest, EveryShapeIsHitAtItsSurface) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> add;
        float distance;  // from a ray along +z from the origin to the shape centred at z 10
    };
    const Case cases[] = {
        {"capsule along z", [](GameObject& o) { auto* c = o.AddComponent<CapsuleCollider>(); c->radius = 0.5f; c->height = 3; c->direction = 2; }, 8.5f},
        {"capsule along y", [](GameObject& o) { o.AddComponent<CapsuleCollider>()->radius = 0.25f; }, 9.75f},
        {"cylinder", [](GameObject& o) { o.AddComponent<CylinderCollider>()->radius = 1; }, 9.0f},
        {"hull of points", [](GameObject& o) { o.AddComponent<MeshCollider>()->points = {{0, 0, -2}, {1, 1, 1}, {-1, 1, 1}, {0, -1, 1}}; }, 8.0f},
        {"hull of a mesh on the object", [](GameObject& o) { o.AddComponent<Pyramid>(); o.AddComponent<MeshCollider>(); }, 8.5f},
        {"scaled box", [](GameObject& o) { o.AddComponent<BoxCollider>(); o.transform().localScale = {1, 1, 4}; }, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = world.CreateObject(c.what);
        o.transform().SetPosition({0, 0, 10});
        c.add(o);
        const auto hit = RayZ();
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject(), &o);
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
        world.Destroy(&o);
        Step();
    }
}

}  // namespace
}  // namespace gf::test
