// The first camera's picture is kept between frames: only the pixels under what moved,
// came, went or changed, and under shadows that moved, are drawn again. A picture kept too
// long would leave an old image or an old shadow behind; a part drawn again differently
// from a whole redraw would show a seam.
#include <functional>

#include "engine/render/Material.h"
#include "tests/render/SunlitGround.h"

namespace gf::test {
namespace {

class PictureCacheTest : public SunlitGround {
protected:
    void SetUp() override {
        LookFixture::SetUp();
        if (IsSkipped()) return;
        AddSunAndGround(35);
        // Held up in the air, so its shadow falls on the ground well away from it on screen.
        caster = &Object("Caster", {0.4f, 1.6f, 0.5f}, glm::vec3(0.4f));
        casterPaint = Paint("LookRed", {0.9f, 0.1f, 0.1f, 1});
        Shape(*caster, "box", casterPaint);
        Material* glass = Paint("LookGlass", {0.2f, 0.7f, 0.3f, 0.35f}, true);
        MeshFilter& bottle = Shape(Object("Bottle", {1.2f, 0.0f, -1.0f}), "lathe", glass);
        bottle.profile = {{0.12f, 0}, {0.14f, 0.05f}, {0.14f, 0.4f}, {0.06f, 0.55f}, {0.04f, 0.7f}};
    }

    // The pixels the cameras drew in one frame of the game.
    int PixelsDrawnInAFrame() {
        world.Frame(1.0f / 60.0f);
        return render->lastFrame().pixelsDrawn;
    }
    // One frame of the game and what it shows.
    images::Image Frame(int& pixelsDrawn) {
        pixelsDrawn = PixelsDrawnInAFrame();
        images::Image image;
        std::string error;
        EXPECT_TRUE(render->Capture(world, image, error)) << error;
        return image;
    }

    Material* casterPaint = nullptr;
};

TEST_F(PictureCacheTest, TheViewIsDrawnAgainOnlyWhereWhatItShowsChanged) {
    const int all = PixelsDrawnInAFrame();
    ASSERT_EQ(all, 480 * 320) << "the first frame draws the whole view";

    enum class Redraw { Nothing, Part, All };
    struct Case {
        const char* change;
        std::function<void()> apply;
        Redraw redraws;
    };
    const Case cases[] = {
        {"nothing", [] {}, Redraw::Nothing},
        {"a mesh moves", [&] { caster->transform().localPosition.x += 0.2f; }, Redraw::Part},
        {"a mesh turns", [&] { caster->transform().Rotate({0, 30, 0}); }, Redraw::Part},
        {"a material's colour changes", [&] { casterPaint->color.g = 0.5f; }, Redraw::Part},
        {"a material's texture offset changes", [&] { casterPaint->textureOffset.x = 0.25f; }, Redraw::Part},
        {"a mesh is switched off", [&] { caster->SetActive(false); }, Redraw::Part},
        {"and on again", [&] { caster->SetActive(true); }, Redraw::Part},
        {"the camera turns", [&] { camera->transform().Rotate({0, 2, 0}); }, Redraw::All},
        {"the camera's sky changes", [&] { camera->skyTop.b = 0.5f; }, Redraw::All},
        {"the light turns", [&] { sun->transform().Rotate({5, 0, 0}); }, Redraw::All},
        {"the light dims", [&] { sun->GetComponent<Light>()->intensity = 0.5f; }, Redraw::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        const int drawn = PixelsDrawnInAFrame();
        switch (c.redraws) {
            case Redraw::Nothing: EXPECT_EQ(drawn, 0); break;
            case Redraw::Part: EXPECT_GT(drawn, 0); EXPECT_LT(drawn, all / 2); break;
            case Redraw::All: EXPECT_EQ(drawn, all); break;
        }
        EXPECT_EQ(PixelsDrawnInAFrame(), 0) << "the next still frame keeps the picture";
    }
}

TEST_F(PictureCacheTest, APartDrawnAgainIsThePictureAWholeRedrawMakes) {
    const glm::vec3 before = ShadowOnGround();
    const images::Image first = Draw(2);
    const glm::vec3 aside = before + glm::vec3(-1.0f, 0, -0.6f);
    ASSERT_LT(Brightness(first, before) + 60, Brightness(first, aside)) << "the caster's shadow is on the ground";

    // The caster moves up and away: its old shadow lies outside where the caster was or is.
    caster->transform().localPosition += glm::vec3(1.0f, 0.3f, 0.0f);
    int drawn = 0;
    const images::Image part = Frame(drawn);
    ASSERT_GT(drawn, 0);
    ASSERT_LT(drawn, 480 * 320 / 2);
    EXPECT_GT(Brightness(part, before), Brightness(first, aside) - 20) << "the old shadow is gone";
    EXPECT_LT(Brightness(part, ShadowOnGround()) + 60, Brightness(first, aside)) << "and the new one is there";

    // Turning away and back draws the view whole.
    const glm::quat looking = camera->transform().localRotation;
    camera->transform().Rotate({0, 20, 0});
    Draw(1);
    camera->transform().localRotation = looking;
    const images::Image whole = Frame(drawn);
    ASSERT_EQ(drawn, 480 * 320);
    int differing = 0;
    for (std::size_t i = 0; i < part.rgba.size(); ++i) differing += part.rgba[i] != whole.rgba[i];
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace gf::test
