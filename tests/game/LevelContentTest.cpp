// A level root builds its objects from its own file once, when it first comes on; the
// section's setting paints the sky and sets the sun; a missing file is reported and leaves
// an empty level.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Register.h"
#include "game/level/content/Register.h"
#include "game/props/Register.h"
#include "game/props/RopeCord.h"
#include "tests/game/LevelflowFixture.h"

namespace glassfire::test {
namespace {

class LevelContentTest : public LevelflowTest {
protected:
    // What the level files hold beyond the level flow: shapes, colliders, movers, settings.
    void SetUp() override {
        LevelflowTest::SetUp();
        gf::RegisterRenderTypes();
        gf::RegisterPhysicsTypes();
        RegisterPropsTypes();
        RegisterLevelContentTypes();
    }
    // A sky camera and sun named as the setting files expect them, and one level root.
    void AddRoot(const std::string& content) {
        AddScene(R"({"objects": [
          {"name": "Player", "children": [{"name": "View", "components": [{"type": "Camera"}]}]},
          {"name": "Sun", "components": [{"type": "Light", "lightType": 0}]},
          {"name": "Level", "active": false, "components": [{"type": "LevelContentFile", "content": {"template": ")" +
                 content + R"("}}]}]})");
    }
    gf::GameObject& Root() { return *world().FindByPath("Level"); }
};

TEST_F(LevelContentTest, BuildsItsFileOnceWhenFirstSwitchedOnAndPaintsItsSetting) {
    AddRoot("levels/Level_61");
    EXPECT_TRUE(Root().children().empty()) << "nothing is built while the root is off";
    EXPECT_TRUE(world().FindObjectsWithTag("bottle").empty());

    Root().SetActive(true);
    ASSERT_EQ(Root().children().size(), 1u);
    const std::size_t bottles = world().FindObjectsWithTag("bottle").size();
    EXPECT_GT(bottles, 0u);
    // The night setting: a dark sky and a dim moon.
    const auto* sky = world().FindByPath("Player/View")->GetComponent<gf::Camera>();
    const auto* sun = world().FindByPath("Sun")->GetComponent<gf::Light>();
    EXPECT_LT(sky->skyTop.b, 0.3f);
    EXPECT_LT(sun->intensity, 1.0f);

    Root().SetActive(false);
    Root().SetActive(true);
    EXPECT_EQ(Root().children().size(), 1u) << "switched on again: built once";
    EXPECT_EQ(world().FindObjectsWithTag("bottle").size(), bottles);
}

// Every level file the level tool wrote builds without a load error and has bottles.
TEST_F(LevelContentTest, EveryShippedLevelBuildsCleanly) {
    AddScene(R"({"objects": [{"name": "Player", "children": [{"name": "View", "components": [{"type": "Camera"}]}]},
                             {"name": "Sun", "components": [{"type": "Light", "lightType": 0}]}]})");
    for (int n = 1; n <= 96; ++n) {
        gf::log::Capture log;
        gf::Prefab file;
        file.templateName = "levels/Level_" + std::to_string(n);
        gf::GameObject* built = world().Instantiate(file);
        ASSERT_TRUE(built) << "level " << n;
        for (const gf::LogLine& line : log.Lines()) EXPECT_NE(line.level, gf::LogLevel::Error) << "level " << n << ": " << line.text;
        EXPECT_FALSE(world().FindObjectsWithTag("bottle").empty()) << "level " << n;
        world().Destroy(built);
        Frame();
    }
}

// Bottles on simulated ropes (level 19) and on a swinging rod (level 37) hang upright from
// their necks like the standing ones, and each rope is drawn as a round cord, not a flat line.
TEST_F(LevelContentTest, HangingBottlesHangUprightAndRopesAreCords) {
    AddScene(R"({"objects": [{"name": "Player", "children": [{"name": "View", "components": [{"type": "Camera"}]}]},
                             {"name": "Sun", "components": [{"type": "Light", "lightType": 0}]}]})");
    for (const char* level : {"levels/Level_19", "levels/Level_37"}) {
        gf::Prefab file;
        file.templateName = level;
        gf::GameObject* built = world().Instantiate(file);
        ASSERT_TRUE(built) << level;
        for (int i = 0; i < 90; ++i) Frame();
        const auto bottles = world().FindObjectsWithTag("bottle");
        ASSERT_FALSE(bottles.empty()) << level;
        for (gf::GameObject* bottle : bottles) {
            const glm::vec3 up = bottle->transform().rotation() * glm::vec3(0, 1, 0);
            EXPECT_GT(up.y, 0.9f) << level << ": " << bottle->path() << " is not upright";
        }
        int cords = 0;
        for (RopeCord* rope : world().FindObjectsOfType<RopeCord>()) {
            ++cords;
            EXPECT_FALSE(rope->GetComponent<gf::LineRenderer>()->enabled()) << level << ": the flat line still draws";
            const gf::Mesh* cord = rope->GetComponent<gf::MeshFilter>()->currentMesh();
            ASSERT_TRUE(cord) << level;
            EXPECT_GT(cord->triangleCount(), 0u) << level << ": " << rope->gameObject().path();
            const glm::vec3 size = cord->bounds().extents() * 2.0f;
            EXPECT_GT(size.y, 1.0f) << level << ": the cord runs the rope's length";
            EXPECT_LT(std::min(size.x, size.z), 0.1f) << level << ": a cord a few centimetres thick";
        }
        EXPECT_GT(cords, 0) << level;
        world().Destroy(built);
        Frame();
    }
}

TEST_F(LevelContentTest, AMissingFileIsReportedAndTheLevelStaysEmpty) {
    gf::log::Capture log;
    AddRoot("levels/NoSuchLevel");
    Root().SetActive(true);
    Frame();
    EXPECT_TRUE(Root().children().empty());
    EXPECT_TRUE(log.Contains("could not be built", gf::LogLevel::Error));
}

}  // namespace
}  // namespace glassfire::test
