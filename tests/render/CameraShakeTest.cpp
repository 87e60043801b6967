// A one-shot shake moves the camera only while applied, and dies away after its fade-out.
#include "engine/render/CameraShake.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

class CameraShakeTest : public RenderFixture {
protected:
    CameraShakeTest() : shake(Add<CameraShake>("Camera", {1, 2, 3})) {
        random::Seed(7);
        world.Frame(0.0f);  // OnStart: the shake ticks from the next frame
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) world.Frame(0.02f);
    }
    CameraShake& shake;
};

TEST_F(CameraShakeTest, OffsetsComeAndGoAroundTheGameplayPose) {
    Transform& t = shake.transform();
    shake.ShakeOnce(1.0f, 8.0f, 0.1f, 0.5f);
    Run(0.15f);
    ASSERT_EQ(shake.activeShakes(), 1);
    EXPECT_GT(glm::length(shake.positionOffset()), 0.0f);
    EXPECT_GT(glm::length(shake.rotationOffset()), 0.0f);

    // Gameplay moves the camera mid-shake; the shake rides on top and leaves that pose intact.
    t.localPosition = {5, 5, 5};
    t.SetLocalEulerAngles({0, 90, 0});
    const glm::quat gameplayRotation = t.localRotation;
    shake.ApplyOffset();
    EXPECT_FALSE(Near(t.localPosition, {5, 5, 5}, 1e-6f));
    EXPECT_LT(std::abs(glm::dot(t.localRotation, gameplayRotation)), 1.0f - 1e-9f);
    shake.RemoveOffset();
    EXPECT_EQ(t.localPosition, glm::vec3(5, 5, 5));
    EXPECT_EQ(t.localRotation, gameplayRotation);

    Run(0.5f);
    EXPECT_EQ(shake.activeShakes(), 0);
    EXPECT_EQ(shake.positionOffset(), glm::vec3(0.0f));
    shake.ApplyOffset();
    EXPECT_EQ(t.localPosition, glm::vec3(5, 5, 5));
    EXPECT_EQ(t.localRotation, gameplayRotation);
    shake.RemoveOffset();
}

TEST_F(CameraShakeTest, StrengthRisesOverFadeInAndFallsOverFadeOut) {
    shake.positionInfluence = glm::vec3(1.0f);
    // Roughness 0 holds the noise still, so only the fade changes the offset.
    shake.ShakeOnce(1.0f, 0.0f, 0.2f, 0.4f);
    std::vector<float> sizes;
    for (int i = 0; i < 31; ++i) {
        world.Frame(0.02f);
        sizes.push_back(glm::length(shake.positionOffset()));
    }
    const float peak = *std::max_element(sizes.begin(), sizes.end());  // at 0.2 s
    EXPECT_GT(peak, 0.0f);
    EXPECT_NEAR(sizes[4], peak * 0.5f, peak * 0.02f);    // 0.1 s: half-way up
    EXPECT_NEAR(sizes[19], peak * 0.5f, peak * 0.02f);   // 0.4 s: half-way down
    EXPECT_EQ(sizes.back(), 0.0f);                       // gone after 0.6 s
    EXPECT_EQ(shake.activeShakes(), 0);
}

TEST_F(CameraShakeTest, RefusesNegativeValues) {
    log::Capture capture;
    shake.ShakeOnce(-1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(shake.activeShakes(), 0);
    EXPECT_TRUE(capture.Contains("ShakeOnce", LogLevel::Error));
}

}  // namespace
}  // namespace gf::test
