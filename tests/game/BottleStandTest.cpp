// A practice stand puts its bottle up at the start and again a few seconds after a break.
#include "game/props/BottleStand.h"
#include "tests/game/PropsFixture.h"

namespace glassfire::test {
namespace {

// Follows a stand through one break and through a start with no bottle configured. The stand
// copies an inactive template, and current() is the handle to the live copy: null while it is
// broken, set again once standUpDelay has passed. The checks bracket that delay by counting
// frames, so they depend on the fixture's 0.02 s step.
TEST_F(PropsTest, ABrokenBottleStandsUpAgainAfterTheDelay) {
    AddScene(R"({"objects": [
      {"name": "Templates", "active": false, "children": [{"name": "Bottle", "tag": "bottle", "position": [0, 0.1, 0]}]},
      {"name": "Stand", "position": [2, 1, 5], "components": [{"type": "BottleStand", "bottle": "Templates/Bottle", "standUpDelay": 1.0}]}
    ]})");
    Frame();
    BottleStand& stand = *Find("Stand").GetComponent<BottleStand>();
    gf::GameObject* first = stand.current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_NEAR(first->transform().position().y, 1.1f, 1e-5f) << "the template's pose counts from the stand";

    world().Destroy(first);
    Frames(2);
    EXPECT_EQ(stand.current(), nullptr);
    Frames(40);  // 0.8 s
    EXPECT_EQ(stand.current(), nullptr);
    // By now 42 frames, or 0.84 s, have passed since the break, short of the 1 s delay; 15 more
    // bring it to 1.14 s.
    Frames(15);
    ASSERT_NE(stand.current(), nullptr);
    EXPECT_EQ(stand.current()->tag, "bottle");
    // The search includes inactive objects, so the template counts as one of the two.
    EXPECT_EQ(world().FindAllByName("Bottle", true).size(), 2u) << "one copy at a time, beside the template";
}

TEST_F(PropsTest, AStandWithoutABottleSaysSoAndStaysEmpty) {
    AddScene(R"({"objects": [{"name": "Stand", "components": [{"type": "BottleStand"}]}]})");
    Frames(100);
    EXPECT_EQ(Find("Stand").GetComponent<BottleStand>()->current(), nullptr);
}

}  // namespace
}  // namespace glassfire::test
