// Camera conversions between world, viewport and screen, and the choice of the main camera.
#include "engine/render/Camera.h"

#include <cmath>

#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

// The tests place a camera in the fixture's world and check its conversions on an 800 by 600
// screen, first against points worked out by hand, then by going there and back. Viewport
// coordinates run from 0 to 1 across the camera's rect, screen coordinates are pixels, and in both
// z is the distance in front of the camera. Rays and the drawing matrices have to agree with the
// same conversions. The last test covers how the main camera is chosen.
class CameraTest : public RenderFixture {
protected:
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
        Camera& c = Add<Camera>("Cam", position);
        c.transform().SetLocalEulerAngles(euler);
        return c;
    }
};

TEST_F(CameraTest, KnownPointsLandWhereTheProjectionPutsThem) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 60.0f;
    // Half of the 60 degree field of view is 30, so the top edge at depth 10 is about 5.77 up. The
    // 4:3 screen puts the right edge at about 7.70.
    const float up = 10.0f * std::tan(glm::radians(30.0f));  // top edge at 10 units
    const float right = up * 800.0f / 600.0f;
    struct Case {
        glm::vec3 world, viewport;
    } const cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, up, 10}, {0.5f, 1.0f, 10}},
        {{-right, -up, 10}, {0.0f, 0.0f, 10}},
        {{right, 0, 10}, {1.0f, 0.5f, 10}},
        {{right / 2, up / 2, 5}, {1.0f, 1.0f, 5}},  // the same ray, nearer
    };
    // Each pair is checked both ways, which works because z keeps the depth: (1, 1) at depth 5 is
    // half as far out as at depth 10.
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(cam.WorldToViewportPoint(c.world), c.viewport)) << c.world.x << "," << c.world.y;
        EXPECT_TRUE(Near(cam.ViewportToWorldPoint(c.viewport), c.world));
    }
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, up, 10}), {400, 600, 10}));
}

TEST_F(CameraTest, RectAndPoseRoundTripEveryConversion) {
    Camera& cam = MakeCamera({3, 2, -7}, {15, 200, 5});
    cam.fieldOfView = 42.0f;
    cam.rect = {0.25f, 0.1f, 0.5f, 0.8f};
    const glm::vec3 points[] = {{0, 0, 0}, {3.5f, 2.2f, -12}, {-4, 8, -20}, {10, -3, -30}};
    for (const glm::vec3& p : points) {
        const glm::vec3 screenPoint = cam.WorldToScreenPoint(p);
        EXPECT_TRUE(Near(cam.ScreenToWorldPoint(screenPoint), p, 2e-3f));
        EXPECT_TRUE(Near(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(screenPoint)), screenPoint, 2e-3f));
        // The matrices the renderer draws with put the point on the same pixel.
        const glm::vec4 clip = cam.ProjectionMatrix() * cam.ViewMatrix() * glm::vec4(p, 1.0f);
        const glm::vec3 viewport = cam.WorldToViewportPoint(p);
        // The yaw of 200 turns the camera towards negative z, so the origin lies behind it. Such
        // points still have to survive the round trip above, but they have no pixel to compare.
        if (viewport.z > 0.0f) {
            EXPECT_TRUE(Near({clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, 0},
                             {viewport.x, viewport.y, 0}, 1e-4f));
        }
    }
    // The rect's corners are the viewport's.
    EXPECT_TRUE(Near(cam.ViewportToScreenPoint({0, 0, 1}), {200, 60, 1}));
    EXPECT_TRUE(Near(cam.ViewportToScreenPoint({1, 1, 1}), {600, 540, 1}));
    EXPECT_TRUE(Near(cam.ScreenToViewportPoint({400, 300, 0}), {0.5f, 0.5f, 0}));
}

TEST_F(CameraTest, ScreenRaysPassThroughTheWorldPointTheyCameFrom) {
    Camera& cam = MakeCamera({1, 5, -10}, {20, 30, 0});
    cam.nearClipPlane = 0.5f;
    const glm::vec3 targets[] = {{0, 0, 0}, {4, 1, 2}, {-3, 6, 5}};
    for (const glm::vec3& target : targets) {
        const Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(target));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane, so it is the depth along the camera's forward axis
        // that equals 0.5. The straight distance is larger for a ray away from the centre.
        EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()), 0.5f, 1e-4f);
        // The direction has length 1, so this dot product is the distance along the ray to the
        // point nearest the target. That point must be the target itself.
        const float along = glm::dot(target - ray.origin, ray.direction);
        EXPECT_TRUE(Near(ray.GetPoint(along), target, 2e-3f));
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera& other = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0});
    main.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(world), &main);
    // The tag alone isn't enough: once the only tagged camera is disabled, no other camera stands
    // in for it.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    other.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(world), &other);
    main.SetEnabled(true);
    main.depth = -1.0f;
    EXPECT_EQ(Camera::Main(world), &main);  // of two, the one drawn first
}

}  // namespace
}  // namespace gf::test
