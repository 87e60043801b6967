// Particle emission, flight, expiry and the over-life blends.
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

// Drives particle systems by hand with fixed frame lengths, then checks counts, positions and
// blends against values worked out beforehand. Seeding the random generator for each test makes
// every run draw the same numbers.
class ParticleTest : public RenderFixture {
protected:
    ParticleTest() { random::Seed(11); }
};

TEST_F(ParticleTest, EmitsUpToTheCapAndExpiresAtTheEndOfLife) {
    ParticleSystem& ps = Add<ParticleSystem>("Sparks");
    ps.lifetime = 0.5f;
    ps.maxParticles = 30;
    ps.Emit(20);
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 30);
    world.Frame(0.0f);
    // 24 steps of 0.02 s stay just short of the 0.5 s lifetime; the 0.04 s frame below takes the
    // age to 0.52 s.
    for (int i = 0; i < 24; ++i) world.Frame(0.02f);  // 0.48 s
    EXPECT_EQ(ps.particleCount(), 30);
    world.Frame(0.04f);
    EXPECT_EQ(ps.particleCount(), 0);

    log::Capture capture;
    ps.Emit(-3);
    EXPECT_TRUE(capture.Contains("Emit(-3)", LogLevel::Error));
}

TEST_F(ParticleTest, FliesAlongTheConeUnderGravityAndBlendsOverLife) {
    ParticleSystem& ps = Add<ParticleSystem>("Flash", {0, 1, 0});
    ps.transform().SetLocalEulerAngles({0, 90, 0});  // forward is +x
    ps.angle = 0.0f;
    ps.startSpeed = 2.0f;
    ps.lifetime = 2.0f;
    ps.gravityModifier = 1.0f;
    ps.startColor = {1, 0.5f, 0, 1};
    ps.colorOverLifeEnd = {1, 1, 1, 0};
    ps.sizeOverLifeEnd = 0.0f;
    world.Frame(0.0f);
    ps.Emit(1);
    // In this single step gravity changes the speed before the particle moves, so it falls the
    // full 9.81. Moving first would leave y at 1.
    world.Frame(1.0f);
    const Particle& p = ps.particles().at(0);
    // One second at 2 units per second along +x, falling under 9.81 (one explicit step).
    EXPECT_TRUE(Near(p.position, {2.0f, 1.0f - 9.81f, 0.0f}, 1e-3f));
    // The over-life colour multiplies the start colour: green stays 0.5 * 1 = 0.5, where a
    // straight mix towards the end colour would give 0.75.
    EXPECT_TRUE(Near(glm::vec3(ps.ColorOf(p)), {1, 0.5f, 0}));
    EXPECT_NEAR(ps.ColorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.SizeOf(p), ps.startSize * 0.5f, 1e-6f);
}

TEST_F(ParticleTest, PlayOnAwakeBurstsWhenEnabledAndClearsWhenDisabled) {
    GameObject& go = world.CreateObject("Dust");
    // The object stays inactive while the fields are set, so that the burst on enabling already
    // uses them.
    go.SetActive(false);
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    ps->burstCount = 12;
    ps->shape = EmitterShape::Sphere;
    ps->radius = 0.5f;
    go.SetActive(true);
    EXPECT_EQ(ps->particleCount(), 12);
    for (const Particle& p : ps->particles()) EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
    go.SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace gf::test
