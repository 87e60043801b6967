// Ambient props: self-removal, scrolling textures, pulsing lights, water, path lines and
// billboards.
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Noise.h"
#include "game/props/LightBehaviorAuto.h"
#include "game/props/ScrollingUVs.h"
#include "engine/core/Log.h"
#include "tests/game/PropsFixture.h"

namespace glassfire::test {
namespace {

// Loads small JSON scenes, steps frames of a known length and compares what each prop wrote to its
// neighbour component or transform with values worked out by hand. World, scene loading and frame
// stepping come from PropsTest. Frame lengths are often binary fractions such as 0.125 s, so sums
// of them are exact and several checks can use plain equality. Pointers to components are fetched
// once after loading and read again after later frames.
TEST_F(PropsTest, SelfdestroyRemovesItsObjectWhenTheTimerRunsOut) {
    // Frames of 0.125 s, exact in binary: {timer, frames it survives}.
    struct Case {
        // The object goes in the frame where the elapsed time reaches the timer. For 0.5 that is
        // the fourth frame (4 x 0.125), so it survives 3; for 0.3 it is the third, at 0.375. Zero
        // and negative timers end in the first frame.
        float timer;
        int survives;
    } cases[] = {{0.5f, 3}, {0.3f, 2}, {0.0f, 0}, {-1.0f, 0}};
    for (const Case& c : cases) {
        // Each case reuses the name Puff, so the object of the case before must be gone or the
        // lookups would find the wrong one.
        AddScene(R"({"objects": [{"name": "Puff", "components": [{"type": "Selfdestroy", "timer": )" +
                 std::to_string(c.timer) + "}]}]}");
        for (int frame = 0; frame < c.survives; ++frame) {
            Frame(0.125f);
            ASSERT_TRUE(world().FindByPath("Puff")) << "timer " << c.timer << " frame " << frame;
        }
        Frame(0.125f);
        EXPECT_FALSE(world().FindByPath("Puff")) << "timer " << c.timer;
    }
}

TEST_F(PropsTest, ScrollingUVsKeepsAccumulatingWhileTheRendererIsDisabled) {
    AddScene(R"({"objects": [{"name": "Belt", "components": [{"type": "MeshFilter", "mesh": "plane"},
        {"type": "MeshRenderer"}, {"type": "ScrollingUVs", "uvAnimationRate": [1, 0.5]}]}]})");
    auto* renderer = Find("Belt").GetComponent<gf::MeshRenderer>();
    Frames(2, 0.125f);
    EXPECT_EQ(renderer->textureOffset(0), glm::vec2(0.25f, 0.125f));
    renderer->SetEnabled(false);
    // The offset keeps growing unseen: 2 + 4 + 1 frames make 0.875 s, which at rate (1, 0.5) gives
    // (0.875, 0.4375) once the renderer is written again.
    Frames(4, 0.125f);
    EXPECT_EQ(renderer->textureOffset(0), glm::vec2(0.25f, 0.125f)) << "a disabled renderer is not written";
    renderer->SetEnabled(true);
    Frame(0.125f);
    EXPECT_EQ(renderer->textureOffset(0), glm::vec2(0.875f, 0.4375f)) << "jumps to the advanced offset";
}

TEST_F(PropsTest, ScrollingUVsRefusesAnUnknownSlotOrTexture) {
    gf::log::Capture log;
    AddScene(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "ScrollingUVs", "materialIndex": 3}]},
        {"name": "B", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "ScrollingUVs", "textureName": "_BumpMap"}]}]})");
    // Several frames run so that a refused component also has the chance to write an offset, which
    // must stay zero.
    Frames(3);
    EXPECT_TRUE(log.Contains("material 3", gf::LogLevel::Error));
    EXPECT_TRUE(log.Contains("_BumpMap", gf::LogLevel::Error));
    EXPECT_EQ(Find("B").GetComponent<gf::MeshRenderer>()->textureOffset(0), glm::vec2(0.0f));
}

TEST_F(PropsTest, LightBehaviorAutoRepeatsItsCurveAndRestartsWhenEnabled) {
    // Curve 0 -> 4 over one cycle of 2 s, divided by 2: intensity = e (seconds into the cycle).
    AddScene(R"({"objects": [{"name": "Lamp", "components": [{"type": "Light"},
        {"type": "LightBehaviorAuto", "GraphScaleX": 2, "GraphScaleY": 2, "LightCurve": {"keys": [[0, 0], [1, 4]], "wrap": "loop"}}]}]})");
    auto* light = Find("Lamp").GetComponent<gf::Light>();  // enabled at clock 0
    struct Step {
        float dt;
        float intensity;
    } steps[] = {
        {0.25f, 0.25f}, {0.5f, 0.75f}, {1.0f, 1.75f},
        {0.75f, 0.5f},  // e = 2.5 passes the cycle: still read (the curve loops) and a new cycle starts
        {0.25f, 0.25f},
    };
    // At e = 0.75 the curve is read at 0.75 / 2 = 0.375, giving 1.5, and 1.5 / 2 = 0.75. At e =
    // 2.5 it is read at 1.25, which loops to 0.25 and gives 0.5. The new cycle counts from that
    // frame, not from 2.0, so the last step reads 0.25 instead of 0.75.
    for (const Step& s : steps) {
        Frame(s.dt);
        EXPECT_NEAR(light->intensity, s.intensity, 1e-4f) << "clock " << world().time().gameClock;
    }
    auto* pulse = Find("Lamp").GetComponent<LightBehaviorAuto>();
    // The cycle was at 0.25 s when switched off. Continuing it would give 0.75, or 1.25 with the
    // disabled time counted, so 0.5 can come only from a restart.
    pulse->SetEnabled(false);
    Frame(0.5f);
    pulse->SetEnabled(true);
    Frame(0.5f);
    EXPECT_NEAR(light->intensity, 0.5f, 1e-4f) << "re-enabled mid-cycle: a new cycle from the curve's start";
}

TEST_F(PropsTest, WaterMovementSetsEveryHeightFromTheDriftingNoise) {
    AddScene(R"({"objects": [{"name": "Water", "components": [{"type": "MeshFilter", "mesh": "plane"},
        {"type": "WaterMovement", "perlinScale": 0.7, "waveSpeed": 2, "waveHeight": 3}]}]})");
    auto* filter = Find("Water").GetComponent<gf::MeshFilter>();
    // Held by value, because the component rewrites the mesh heights in the frames that follow and
    // the flat shape is needed for comparison.
    const std::vector<glm::vec3> flat = filter->vertices();
    ASSERT_FALSE(flat.empty());
    world().time().sceneLoadedAt = world().time().gameClock;
    Frames(5, 0.1f);
    const float t = float(world().time().timeSinceSceneLoad());
    const std::vector<glm::vec3> waved = filter->vertices();
    ASSERT_EQ(waved.size(), flat.size());
    for (std::size_t i = 0; i < flat.size(); ++i) {
        EXPECT_EQ(waved[i].x, flat[i].x);
        EXPECT_EQ(waved[i].z, flat[i].z);
        // The drift adds t x waveSpeed to both noise coordinates, and subtracting 0.5 centres the
        // waves on zero: a noise value of 0.75 becomes a height of 0.25 x 3 = 0.75.
        const float expected = (gf::noise::Perlin(flat[i].x * 0.7f + t * 2.0f, flat[i].z * 0.7f + t * 2.0f) - 0.5f) * 3.0f;
        EXPECT_NEAR(waved[i].y, expected, 1e-5f) << i;
    }
}

TEST_F(PropsTest, LineMapFollowsItsWaypointsAndDrawsNothingWithoutThem) {
    AddScene(R"({"objects": [
        {"name": "Map", "components": [{"type": "LineRenderer"}, {"type": "LineMap", "wayPoitns": ["A", "B/C"]}]},
        {"name": "Empty", "components": [{"type": "LineRenderer", "points": [[0, 0, 0], [1, 1, 1]]}, {"type": "LineMap"}]},
        {"name": "A", "position": [1, 2, 3]}, {"name": "B", "position": [10, 0, 0], "children": [{"name": "C", "position": [0, 1, 0]}]}]})");
    Frame();
    const auto* line = Find("Map").GetComponent<gf::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->numCapVertices, 5);
    EXPECT_EQ(line->numCornerVertices, 20);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(10, 1, 0));
    // Only the parent moves, so the line follows C just if the world position is read again in
    // each frame: (-4, 0, 0) + (0, 1, 0).
    Find("B").transform().localPosition = {-4, 0, 0};
    Frame();
    EXPECT_EQ(line->GetPosition(1), glm::vec3(-4, 1, 0));
    // This renderer had two points of its own in the scene, so zero shows that they were cleared.
    EXPECT_EQ(Find("Empty").GetComponent<gf::LineRenderer>()->positionCount(), 0);
}

TEST_F(PropsTest, LookAtCameraIsMirroredAndFacesTheMainCamera) {
    AddScene(R"({"objects": [{"name": "Eye", "tag": "MainCamera", "position": [0, 5, -10], "components": [{"type": "Camera"}]},
        {"name": "Sign", "position": [3, 0, 4], "components": [{"type": "LookAtCamera"}]}]})");
    Frame();
    const gf::Transform& sign = Find("Sign").transform();
    EXPECT_EQ(sign.localScale, glm::vec3(-1, 1, 1));
    Find("Eye").transform().localPosition = {-6, 1, 2};
    Frame();
    const glm::vec3 toCamera = glm::normalize(glm::vec3(-6, 1, 2) - sign.position());
    // A dot product above 0.9999 allows less than one degree between the sign's forward axis and
    // the direction to the camera.
    EXPECT_GT(glm::dot(sign.forward(), toCamera), 0.9999f);
}

}  // namespace
}  // namespace glassfire::test
