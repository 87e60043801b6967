// The bottle thrower: its draws, its first throw, parking, and shot bottles.
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/BottlesThrough.h"
#include "engine/core/Log.h"
#include "tests/game/PropsFixture.h"

namespace glassfire::test {
namespace {

// `points` launch points at x = 0, 10, 20, ... and `bottles` inactive bottles of 2 kg.
std::string Thrower(int points, int bottles) {
    // Each item after the first puts its own comma in front, which keeps the JSON valid for any
    // count, zero included. The references must match the paths of the spawned children: two
    // points give "Spawns/S0" at x = 0 and "Spawns/S1" at x = 10.
    std::string spawn, spawnRefs, children;
    for (int i = 0; i < points; ++i) {
        spawn += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) + R"(", "position": [)" +
                 std::to_string(10 * i) + ", 1, 0]}";
        spawnRefs += std::string(i ? "," : "") + "\"Spawns/S" + std::to_string(i) + "\"";
    }
    for (int i = 0; i < bottles; ++i)
        children += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) +
                    R"(", "tag": "bottle", "active": false, "components": [{"type": "Rigidbody", "mass": 2}]})";
    return R"({"objects": [{"name": "Spawns", "children": [)" + spawn + R"(]},
        {"name": "Thrower", "components": [{"type": "BottlesThrough", "stateData": "State", "spawnPos": [)" + spawnRefs +
           R"(]}], "children": [)" + children + "]}]}";
}

// Builds throwers of a chosen size and reads the last throw back through lastBottle(). LaunchPoint
// dereferences that handle, so it needs a bottle to have been thrown, while Thrown copes with
// none.
class ThrowerTest : public PropsTest {
protected:
    // One frame runs before the component is fetched. A test that needs the thrower to see the
    // playing state from the start must therefore set it before calling this.
    void Build(int points, int bottles) {
        AddScene(Thrower(points, bottles));
        Frame();
        thrower = Find("Thrower").GetComponent<BottlesThrough>();
    }
    std::string Thrown() const { return thrower->lastBottle() ? thrower->lastBottle()->name : ""; }
    // Index of the launch point the last bottle left from (it sits 0.5 above it).
    int LaunchPoint() const { return int(thrower->lastBottle()->transform().position().x / 10.0f + 0.5f); }
    // Frames until the thrown bottle changes; false when it did not within `maxFrames`.
    bool RunUntilNextThrow(int maxFrames) {
        // Compares object identity. A single bottle thrown again is not seen as a change, so this
        // needs two or more bottles; a tracked bottle that is destroyed does count as one.
        const gf::GameObject* before = thrower->lastBottle().get();
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (thrower->lastBottle().get() != before) return true;
        }
        return false;
    }
    // Points into the current world, so it is stale after TearDown until Build sets it again.
    BottlesThrough* thrower = nullptr;
};

TEST_F(ThrowerTest, NeverRepeatsAPointOrABottleWhileThereIsAChoice) {
    for (std::uint64_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // The fixture is rebuilt by hand so that each seed starts with a new world and both
        // indices back at 0. Seeding comes before Build, so the draws that follow belong to this
        // seed.
        TearDown();
        SetUp();
        gf::random::Seed(seed);
        Build(3, 4);
        // Starting from B0 and point 0 makes the first throw obey the no-repeat rule as well.
        std::string lastBottle = "B0";  // both indices start at 0
        int lastPoint = 0;
        std::set<std::string> bottlesSeen;
        std::set<int> pointsSeen;
        for (int i = 0; i < 40; ++i) {
            // No frame runs between throws, so the bottle is still exactly at its launch point
            // when LaunchPoint reads its x.
            thrower->ThroughBottle();
            EXPECT_NE(Thrown(), lastBottle) << "throw " << i;
            EXPECT_NE(LaunchPoint(), lastPoint) << "throw " << i;
            lastBottle = Thrown();
            lastPoint = LaunchPoint();
            bottlesSeen.insert(lastBottle);
            pointsSeen.insert(lastPoint);
        }
        // Avoiding repeats could also be met by swapping between two choices; the sets show that
        // the 40 throws reach each bottle and each point.
        EXPECT_EQ(bottlesSeen.size(), 4u);
        EXPECT_EQ(pointsSeen.size(), 3u);
    }
}

// With one candidate the no-repeat rule has to give way, since drawing until the index differs
// would never end.
TEST_F(ThrowerTest, ASinglePointAndBottleAreUsedAgainAndAgain) {
    Build(1, 1);
    for (int i = 0; i < 5; ++i) {
        thrower->ThroughBottle();
        EXPECT_EQ(Thrown(), "B0");
        EXPECT_EQ(LaunchPoint(), 0);
    }
}

TEST_F(ThrowerTest, FirstThrowComesAfterOneSecondWhateverTheState) {
    Build(2, 3);
    // Together with the frame in Build this is 46 frames, or 0.92 s. The next ten reach 1.12 s,
    // and the clock check below narrows the throw to within 0.05 s of 1 s.
    Frames(45);
    EXPECT_EQ(Thrown(), "") << "nothing before 1 s";
    ASSERT_TRUE(RunUntilNextThrow(10));
    gf::GameObject& bottle = *thrower->lastBottle();
    EXPECT_TRUE(bottle.activeSelf());
    EXPECT_NEAR(world().time().gameClock, 1.0, 0.05);
    EXPECT_NEAR(glm::length(bottle.transform().position() - glm::vec3(10.0f * float(LaunchPoint()), 1.5f, 0.0f)), 0.0f, 1e-5f);
    const auto* body = bottle.GetComponent<gf::Rigidbody>();
    EXPECT_NEAR(glm::length(body->velocity - glm::vec3(0.0f, 10.0f, 0.0f)), 0.0f, 1e-4f) << "20 N s on 2 kg";
    EXPECT_EQ(body->angularVelocity, glm::vec3(1.0f, 1.0f, 1.0f));
    // Not playing: the bottle falls back past launch height without being parked.
    EXPECT_FALSE(RunUntilNextThrow(200));
    EXPECT_LT(bottle.transform().position().y, 0.0f);
}

TEST_F(ThrowerTest, PlayingEarlyThrowsOnTheFirstTickAndTracksThatBottle) {
    // Set before Build, whose own frame would otherwise run in the default state.
    state->gameState(GAMESTATE::PLAYING);
    Build(2, 3);
    Frame();
    gf::GameObject* first = thrower->lastBottle().get();
    ASSERT_TRUE(first) << "the first playing physics tick throws";
    // The 1 s throw does not come on top: the bottle in the air stays the tracked one.
    Frames(60);
    // These 60 frames are 1.2 s: long enough to pass the 1 s mark, too short for the bottle to
    // land.
    EXPECT_EQ(thrower->lastBottle().get(), first);
    ASSERT_TRUE(RunUntilNextThrow(150)) << "it lands and the next one flies";
    EXPECT_LT(glm::length(first->transform().position() - BottlesThrough::kParking), 1e-4f) << "parked like any other";
}

TEST_F(ThrowerTest, ALandedBottleIsParkedAtRestOutOfViewAndTheNextOneFlies) {
    state->gameState(GAMESTATE::PLAYING);
    // One point and two bottles force the bottles to alternate, so the third throw must be the
    // first bottle again, as the end of this test expects.
    Build(1, 2);
    Frame();
    gf::GameObject* first = thrower->lastBottle().get();
    ASSERT_TRUE(first);
    ASSERT_TRUE(RunUntilNextThrow(300)) << "a 10 m/s throw lands in about 2 s";
    EXPECT_NE(thrower->lastBottle().get(), first);
    const auto* body = first->GetComponent<gf::Rigidbody>();
    EXPECT_EQ(body->velocity, glm::vec3(0.0f)) << "at rest";
    EXPECT_TRUE(body->isKinematic);
    // A body still under gravity would fall far in these 2 s, so an unchanged position shows that
    // parking holds.
    Frames(100);
    EXPECT_LT(glm::length(first->transform().position() - BottlesThrough::kParking), 1e-4f) << "it stays out of view";
    EXPECT_EQ(body->velocity, glm::vec3(0.0f)) << "and does not fall";
    EXPECT_TRUE(first->activeSelf());

    // Thrown again, it flies like a fresh bottle.
    ASSERT_TRUE(RunUntilNextThrow(300));
    ASSERT_EQ(thrower->lastBottle().get(), first);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_NEAR(body->velocity.y, 10.0f, 0.3f) << "20 N s on 2 kg, less one step of gravity";
}

TEST_F(ThrowerTest, AShotBottleIsFollowedOnTheNextTickUntilNoneIsLeft) {
    state->gameState(GAMESTATE::PLAYING);
    Build(2, 3);
    gf::log::Capture log;
    Frame();
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(thrower->lastBottle()) << shot;
        world().Destroy(thrower->lastBottle().get());
        Frame();  // removed at the end of this frame
        Frame();  // the next physics tick throws again
        // Three bottles allow two replacements: after shots 0 and 1 another flies, and after shot
        // 2 the handle stays empty.
        EXPECT_EQ(bool(thrower->lastBottle()), shot < 2) << shot;
    }
    Frames(100);
    EXPECT_FALSE(thrower->lastBottle());
    // Running out of bottles is a normal end and must not log anything.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ThrowerTest, AThrowerWithoutBottlesNeverThrows) {
    state->gameState(GAMESTATE::PLAYING);
    Build(2, 0);
    // The delayed first throw runs as a sequence in the world, so a count of zero shows that it
    // was not started.
    EXPECT_EQ(world().runningSequenceCount(), 0u) << "no first throw is waiting";
    Frames(100);
    EXPECT_FALSE(thrower->lastBottle());
}

}  // namespace
}  // namespace glassfire::test
