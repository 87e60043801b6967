// Which lights a camera uses.
#include "engine/render/Light.h"

#include "engine/core/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/internal/SceneLights.h"
#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

class LightTest : public RenderFixture {
protected:
    // Leaves the type alone, so it relies on a new Light being a point light.
    Light& Point(glm::vec3 at, float intensity, float range = 5.0f) {
        Light& l = Add<Light>("Point", at);
        l.intensity = intensity;
        l.range = range;
        return l;
    }
    // Runs the selection as seen by the camera in the world. The result of the lookup is
    // dereferenced unchecked, so a test has to add a camera before it calls this.
    FrameLights Select() {
        Camera& cam = *world.FindObjectOfType<Camera>();
        FrameLights out;
        SelectLights(world, cam.transform().position(),
                     Frustum::FromMatrix(cam.ProjectionMatrix() * cam.ViewMatrix()), out);
        return out;
    }
};

TEST_F(LightTest, KeepsTheBrightestEightPointLightsInViewAndTheBrightestSun) {
    Add<Camera>("Cam");
    // Intensities run from 1 to 10 at a depth of 10. With room for eight, those of 10 down to 3
    // stay and those of 1 and 2 drop out.
    for (int i = 0; i < 10; ++i) Point({float(i) - 5, 0, 10}, 1.0f + float(i));
    Light& behind = Point({0, 0, -50}, 100.0f);  // bright, but out of view
    // In view and brighter than the ten, so only its disabled state can keep it out.
    Light& off = Point({0, 0, 8}, 50.0f);
    off.SetEnabled(false);
    Light& dim = Add<Light>("Dim sun");
    dim.type = LightType::Directional;
    dim.intensity = 0.5f;
    Light& sun = Add<Light>("Sun");
    sun.type = LightType::Directional;
    sun.intensity = 1.2f;
    sun.transform().SetLocalEulerAngles({90, 0, 0});  // shining straight down

    const FrameLights lights = Select();
    EXPECT_EQ(lights.directional, &sun);
    // The vector points from the scene to the light, so a sun shining down gives straight up.
    EXPECT_TRUE(Near(lights.towardsLight, {0, 1, 0}));
    ASSERT_EQ(lights.pointCount, 8);
    for (int i = 0; i < 8; ++i) {
        // Slot 0 expects 10 and slot 7 expects 3. Comparing red with the intensity works as long
        // as the light's colour has a red of 1.
        EXPECT_FLOAT_EQ(lights.points[std::size_t(i)].color.r, 10.0f - float(i));  // brightest first
        EXPECT_NE(lights.points[std::size_t(i)].light, &behind);
    }
}

TEST_F(LightTest, ANearLightBeatsABrighterFarOne) {
    Add<Camera>("Cam");
    Light& nearby = Point({0, 0, 3}, 1.0f, 5.0f);
    // Three times as bright, but 200 units away with a range of 5. Both lights are kept, so the
    // test is about their order: intensity alone would put this one first.
    Point({0, 0, 200}, 3.0f, 5.0f);
    const FrameLights lights = Select();
    ASSERT_EQ(lights.pointCount, 2);
    EXPECT_EQ(lights.points[0].light, &nearby);
}

TEST_F(LightTest, SceneFilesSetTheKindOfLight) {
    const Json scene = {{"objects",
                         {{{"name", "Sun"},
                           {"components", {{{"type", "Light"}, {"lightType", 0}, {"intensity", 0.8}, {"shadows", false}}}}}}}};
    ASSERT_TRUE(world.AddSceneJson(scene, "lights.json").ok);
    const Light* sun = world.FindObjectOfType<Light>();
    ASSERT_NE(sun, nullptr);
    // The number 0 in the scene file has to keep meaning Directional, or saved scenes would change
    // their lights.
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 0.8f);
    EXPECT_FALSE(sun->shadows);
}

}  // namespace
}  // namespace gf::test
