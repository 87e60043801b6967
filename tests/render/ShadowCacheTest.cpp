// The shadow map is drawn again only when what it shows changes: a caster, the light, or a
// view that has left the map's box; a moved caster redraws only its part of the map. A map
// kept too long would leave a shadow behind; a part redrawn without all its casters would
// lose theirs.
#include <functional>

#include "tests/render/SunlitGround.h"

namespace gf::test {
namespace {

class ShadowCacheTest : public SunlitGround {
protected:
    void SetUp() override {
        LookFixture::SetUp();
        if (IsSkipped()) return;
        AddSunAndGround(50);
        caster = &Object("Caster", {0, 0.6f, 0}, glm::vec3(0.4f));
        Shape(*caster, "box", Paint("LookRed", {0.9f, 0.1f, 0.1f, 1}));
    }

    // Draws into the shadow map in one frame of the game.
    int ShadowDrawsOfAFrame() {
        world.Frame(1.0f / 60.0f);
        return render->lastFrame().shadowDraws;
    }

};

TEST_F(ShadowCacheTest, TheMapIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    ASSERT_GT(ShadowDrawsOfAFrame(), 0) << "the first frame fills the map";

    struct Case {
        const char* change;
        std::function<void()> apply;
        bool redraws;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the camera turns a little", [&] { camera->transform().Rotate({0, 4, 0}); }, false},
        {"a caster moves", [&] { caster->transform().localPosition.x += 0.5f; }, true},
        {"a caster turns", [&] { caster->transform().Rotate({0, 30, 0}); }, true},
        {"a caster's mesh changes", [&] { caster->GetComponent<MeshFilter>()->mesh = "sphere"; }, true},
        {"the light turns", [&] { sun->transform().Rotate({5, 0, 0}); }, true},
        {"a caster stops casting", [&] { caster->GetComponent<MeshRenderer>()->castShadows = false; }, true},
        {"a caster comes back", [&] { caster->GetComponent<MeshRenderer>()->castShadows = true; }, true},
        {"a caster is switched off", [&] { caster->SetActive(false); }, true},
        {"the camera walks far away", [&] { camera->transform().localPosition.z -= 40.0f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_EQ(ShadowDrawsOfAFrame() > 0, c.redraws);
        EXPECT_EQ(ShadowDrawsOfAFrame(), 0) << "the next still frame keeps the map";
    }
}

TEST_F(ShadowCacheTest, AMovedCasterLeavesNoShadowBehind) {
    const glm::vec3 before = ShadowOnGround();
    const images::Image first = Draw(2);
    const glm::vec3 aside = before + glm::vec3(-1.2f, 0, 0);
    ASSERT_LT(Brightness(first, before) + 60, Brightness(first, aside)) << "the caster's shadow is on the ground";

    caster->transform().localPosition.x += 1.2f;
    const images::Image moved = Draw(1);
    EXPECT_GT(Brightness(moved, before), Brightness(first, aside) - 20) << "the old shadow is gone";
    EXPECT_LT(Brightness(moved, ShadowOnGround()) + 60, Brightness(first, aside)) << "and it lies under the caster";
}

TEST_F(ShadowCacheTest, RedrawingTheMovedCastersPartMakesTheSamePictureAsRedrawingAll) {
    // A tall post between the caster and the sun throws its shadow across the caster's.
    glm::vec3 towardsSun = -sun->transform().forward();
    towardsSun = glm::normalize(glm::vec3(towardsSun.x, 0, towardsSun.z));
    GameObject& post = Object("Post", caster->transform().position() * glm::vec3(1, 0, 1) + towardsSun * 0.6f +
                                          glm::vec3(0, 1.2f, 0), {0.2f, 2.4f, 0.2f});
    Shape(post, "box", Paint("LookWall", {0.6f, 0.62f, 0.7f, 1}));
    for (int i = 0; i < 3; ++i) Shape(Object("Crate", {-1.5f + 0.4f * float(i), 0.2f, 0.8f}, glm::vec3(0.3f)), "box", Paint("LookWood", {0.45f, 0.3f, 0.15f, 1}));
    const glm::vec3 shadowed = ShadowOnGround();
    Draw(2);

    caster->transform().localPosition.x += 1.2f;
    const images::Image part = Draw(1);
    EXPECT_LT(Brightness(part, shadowed) + 60, Brightness(part, shadowed + glm::vec3(-1.5f, 0, -1.0f)))
        << "the post's shadow stays where the caster's was";

    // Turning the light away and back fits the same box again and draws the map whole.
    const glm::quat turned = sun->transform().localRotation;
    sun->transform().Rotate({10, 0, 0});
    Draw(1);
    sun->transform().localRotation = turned;
    const images::Image whole = Draw(1);
    int differing = 0;
    for (std::size_t i = 0; i < part.rgba.size(); ++i) differing += part.rgba[i] != whole.rgba[i];
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace gf::test
