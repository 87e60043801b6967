#include "tests/physics/PhysicsFixture.h"

#include <stdexcept>

namespace gf::test {
namespace {

using Names = std::vector<std::string>;

// Records OnTriggerEnter calls; optionally destroys what it meets, or throws.
struct Probe : Component {
    Names entered;
    Names* calls = nullptr;  // "Self<-Other", outliving the probe
    bool destroysOther = false;
    bool throws = false;
    void OnTriggerEnter(Collider& other) override {
        entered.push_back(other.gameObject().name);
        if (calls) calls->push_back(gameObject().name + "<-" + other.gameObject().name);
        if (destroysOther) world().Destroy(&other.gameObject());
        if (throws) throw std::runtime_error("glass everywhere");
    }
};

TEST_F(PhysicsTest, TriggerContactOncePerEntry) {
    GameObject& gate = Box("Gate", {0, 0, 0}, glm::vec3(2));
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    Probe* gateProbe = gate.AddComponent<Probe>();
    Box("Wall", {0, 0, 6});  // solid against solid: no trigger contact

    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({-3, 0, 0});
    ball.AddComponent<SphereCollider>()->radius = 0.25f;
    Rigidbody& rb = Body(ball);
    Probe* ballProbe = ball.AddComponent<Probe>();
    rb.velocity = {5, 0, 0};
    Step(50);  // through the gate and out the other side
    EXPECT_EQ(gateProbe->entered, Names{"Ball"});
    EXPECT_EQ(ballProbe->entered, Names{"Gate"});
    EXPECT_GT(ball.transform().position().x, 1.5f);  // it passed straight through

    ball.transform().SetPosition({-3, 0, 0});  // and again: a new entry
    Step(50);
    EXPECT_EQ(gateProbe->entered, (Names{"Ball", "Ball"}));

    // Staying inside is one entry; leaving by deactivation and coming back is another.
    ball.transform().SetPosition({0, 0, 0});
    rb.velocity = glm::vec3(0.0f);
    Step(10);
    EXPECT_EQ(gateProbe->entered.size(), 3u);
    ball.SetActive(false);
    Step();
    ball.SetActive(true);
    Step(2);
    EXPECT_EQ(gateProbe->entered.size(), 4u);
    EXPECT_EQ(ballProbe->entered.size(), 4u);

    // The ball meets the wall as a solid: no trigger calls, just a stop.
    ball.transform().SetPosition({0, 0, 3});
    rb.velocity = {0, 0, 5};
    Step(50);
    EXPECT_EQ(ballProbe->entered.size(), 4u);
    EXPECT_LT(ball.transform().position().z, 5.5f);
}

// A flying bullet: a trigger volume moved by code, without a body.
GameObject& Bullet(World& world) {
    GameObject& bullet = world.CreateObject("Bullet");
    auto* volume = bullet.AddComponent<SphereCollider>();
    volume->radius = 0.1f;
    volume->isTrigger = true;
    return bullet;
}


TEST_F(PhysicsTest, TriggerMovedByCodeMeetsStaticCollidersAndBodyParts) {
    GameObject& bullet = Bullet(world);
    Probe* bulletProbe = bullet.AddComponent<Probe>();
    Probe* bottle = Box("Bottle", {0, 0, 2}, glm::vec3(0.3f)).AddComponent<Probe>();
    // A bottle that is part of a body on its parent: both objects hear of the contact.
    GameObject& hanging = world.CreateObject("Hanging");
    hanging.transform().SetPosition({0, 0, 5});
    Body(hanging);
    Probe* hangingProbe = hanging.AddComponent<Probe>();
    Probe* hungBottle = Box("HungBottle", {0, 0, 5}, glm::vec3(0.3f), &hanging).AddComponent<Probe>();

    for (int i = 0; i < 40; ++i) {
        bullet.transform().Translate({0, 0, 0.2f}, Space::World);
        Step();
    }
    EXPECT_EQ(bulletProbe->entered, (Names{"Bottle", "HungBottle"}));
    EXPECT_EQ(bottle->entered, Names{"Bullet"});
    EXPECT_EQ(hungBottle->entered, Names{"Bullet"});
    EXPECT_EQ(hangingProbe->entered, Names{"Bullet"});
}

TEST_F(PhysicsTest, TriggerDeliveryChecksBothSidesStillExist) {
    // Each side destroys the other on contact: whichever hears first, the other is not called.
    Names calls;
    GameObject& bullet = Bullet(world);
    for (Probe* probe : {bullet.AddComponent<Probe>(), Box("Bottle", {0, 0, 2}, glm::vec3(0.3f)).AddComponent<Probe>()}) {
        probe->calls = &calls;
        probe->destroysOther = true;
    }
    for (int i = 0; i < 20 && calls.empty(); ++i) {
        bullet.transform().Translate({0, 0, 0.2f}, Space::World);
        Step();
    }
    EXPECT_EQ(calls.size(), 1u);
    Step();
    EXPECT_EQ(world.FindByName("Bullet") == nullptr, calls == Names{"Bottle<-Bullet"});
    EXPECT_EQ(world.FindByName("Bottle") == nullptr, calls == Names{"Bullet<-Bottle"});
}

TEST_F(PhysicsTest, AThrowingTriggerCallbackIsLoggedAndDeliveryGoesOn) {
    log::Capture log;
    GameObject& bullet = Bullet(world);
    Probe* first = bullet.AddComponent<Probe>();
    first->throws = true;
    Probe* second = bullet.AddComponent<Probe>();
    Probe* bottle = Box("Bottle", {0, 0, 2}, glm::vec3(0.3f)).AddComponent<Probe>();
    for (int i = 0; i < 20 && bottle->entered.empty(); ++i) {
        bullet.transform().Translate({0, 0, 0.2f}, Space::World);
        Step();
    }
    EXPECT_TRUE(log.Contains("Component.OnTriggerEnter on 'Bullet' threw: glass everywhere", LogLevel::Error));
    EXPECT_EQ(second->entered, Names{"Bottle"}) << "the next component on the object still hears";
    EXPECT_EQ(bottle->entered, Names{"Bullet"}) << "and so does the other side";
}

}  // namespace
}  // namespace gf::test
