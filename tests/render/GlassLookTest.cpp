// Glass reads as glass: what lies behind shows through it, tinted by its colour; it has a
// bright rim where it faces away from the eye and sharp highlights; a flat piece catches
// the light over a range of angles, not only at the exact mirror angle.
#include <glm/gtc/matrix_transform.hpp>

#include "tests/render/LookFixture.h"

namespace gf::test {
namespace {

class GlassLookTest : public LookFixture {
protected:
    void SetUp() override {
        LookFixture::SetUp();
        if (IsSkipped()) return;
        camera = &MainCamera();
        camera->clearFlags = CameraClearFlags::Color;
        camera->backgroundColor = {0, 0, 0, 1};
        sun = &Object("Sun", {0, 5, -5});
        sun->transform().SetLocalEulerAngles({25, 15, 0});  // from behind the camera, high on its left
        sun->AddComponent<Light>()->type = LightType::Directional;
        card = Paint("LookCard", {0, 0, 0, 1});
        Shape(Object("Card", {0, 1, 2}, {8, 6, 0.1f}), "box", card);
        green = Paint("LookGlass", {0.2f, 0.7f, 0.3f, 0.5f}, true);
    }

    // A bottle three times life size standing at the origin, its body around y = 1.
    void Bottle() {
        GameObject& bottle = Object("Bottle", {0, 0.3f, 0}, glm::vec3(3.0f));
        Shape(bottle, "lathe", green).profile = {{0.12f, 0}, {0.14f, 0.05f}, {0.14f, 0.4f}, {0.06f, 0.55f}, {0.04f, 0.7f}};
    }
    // The card behind glows white or stays black, whatever the light does.
    void Behind(float white) { card->emissive = glm::vec4(white); }
    Rgb At(const images::Image& image, glm::vec3 world) const { return PixelAt(image, camera->WorldToScreenPoint(world)); }

    Camera* camera = nullptr;
    GameObject* sun = nullptr;
    Material* card = nullptr;
    Material* green = nullptr;
};

int Sum(Rgb c) { return c.r + c.g + c.b; }

TEST_F(GlassLookTest, ABottleShowsWhatLiesBehindTintedWithABrightRimAndSharpHighlights) {
    Bottle();
    const glm::vec3 middle{0, 1.0f, 0}, nearTheRim{0.4f, 1.0f, 0};
    Behind(1.0f);
    const images::Image overWhite = Draw(1);
    Behind(0.0f);
    const images::Image overBlack = Draw(1);

    const Rgb white = At(overWhite, middle), black = At(overBlack, middle);
    EXPECT_GT(Sum(white), Sum(black) + 150) << "see-through: the card behind shows";
    EXPECT_GT(white.g, white.r + 40) << "tinted green";
    EXPECT_GT(white.g, white.b + 40) << "tinted green";
    EXPECT_GT(Sum(At(overBlack, nearTheRim)), Sum(black) + 60) << "the rim is brighter than the middle";

    int brightest = 0;
    for (std::size_t i = 0; i < overBlack.rgba.size(); i += 4)
        brightest = std::max(brightest, std::min({int(overBlack.rgba[i]), int(overBlack.rgba[i + 1]), int(overBlack.rgba[i + 2])}));
    EXPECT_GT(brightest, 220) << "a highlight near white";
}

TEST_F(GlassLookTest, AFlatShardCatchesTheLightNearTheMirrorAngle) {
    GameObject& shard = Object("Shard", {0, 1.0f, 0}, {0.6f, 0.6f, 0.02f});
    Shape(shard, "box", green);
    const glm::vec3 at = shard.transform().position();
    const glm::vec3 mirror = glm::normalize(-sun->transform().forward() + glm::normalize(camera->transform().position() - at));
    const auto lookingAlong = [&](glm::vec3 normal) {
        shard.transform().LookAt(at + normal);  // the pane's +z face turns to `normal`
        return Sum(At(Draw(1), at));
    };
    const int mirrored = lookingAlong(mirror);
    const auto turned = [&](float degrees) {
        return glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0))) * mirror;
    };
    const int near = lookingAlong(turned(8.0f));
    const int away = lookingAlong(turned(40.0f));
    EXPECT_GT(mirrored, 600) << "at the mirror angle the sun glints white";
    EXPECT_GT(near, away + 120) << "eight degrees off it still catches the light";
}

}  // namespace
}  // namespace gf::test
