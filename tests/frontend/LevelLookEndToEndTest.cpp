// Each gun in a level on a real windowed run, judged from screenshots of one frame drawn
// with and without it: it sits clear of every part of the HUD in both hand layouts, and
// its own light keeps it from going black against any sky.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/ScreenPictures.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

struct Hand {
    const char* name;
    int controlType;
    double fireAnchorX;  // 1: the buttons in the right corner, 0: in the left
};

class GunPlacementLook : public ::testing::TestWithParam<Hand> {};

constexpr int kGuns = 12;

TEST_P(GunPlacementLook, TheGunIsLitAndClearOfTheHud) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    const Hand& hand = GetParam();
    gf::test::TempDir data;
    std::ofstream(data.File("prefs.json")) << gf::Json{
        {"format", 1},
        {"ints", {{"initialize", 1}}},
        {"strings", {{"data", gf::Json{{"controlType", hand.controlType}}.dump()}}}}.dump();
    Session s(data.path(), {"--level", "4"}, DriverProcess::Display::Window);
    s.Advance(0.5);
    s.Click("Canvas/ObjectivePanel/Card/PlayButton");
    s.Advance(2.0);
    ASSERT_EQ(s.Get("Canvas/Hud/FireButton", "anchorMin", "RectTransform")[0].get<double>(), hand.fireAnchorX);

    // Every gun in turn, shown as the player shows the equipped one: its parts on, the others' off.
    const std::string recoil = "Player/View/Weapon/Pose/Recoil/Gun_";
    for (int gunShown = 0; gunShown < kGuns; ++gunShown) {
        for (int g = 0; g < kGuns; ++g)
            for (const char* part : {"Body", "Magazine", "Slider"})
                s.Ok({{"op", "set"}, {"path", recoil + std::to_string(g) + "/" + part}, {"field", "active"}, {"value", g == gunShown}});
        s.Ok({{"op", "step"}, {"frames", 1}});
        const std::string gun = "gun " + std::to_string(gunShown);
        const Picture all = Shot(s, data.File("all.png"));
        ASSERT_GT(all.width, 0);
        const std::vector<bool> drawn = CoveredBy(s, "Player/View/GunCamera", all, data.File("no_gun.png"));
        const std::vector<bool> hud = CoveredBy(s, "Canvas/Hud", all, data.File("no_hud.png"));

        std::size_t gunPixels = 0, hidden = 0;
        double light = 0.0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (!drawn[i]) continue;
            ++gunPixels;
            light += Luminance(all, i);
            if (hud[i]) ++hidden;
        }
        // A rifle seen from behind is thin: half a percent of the screen is on it.
        EXPECT_GT(gunPixels, drawn.size() / 200) << gun << " is hardly on screen";
        if (gunPixels == 0) continue;
        EXPECT_EQ(hidden, 0u) << gun << ": pixels under the HUD";
        EXPECT_GT(light / double(gunPixels), 60.0) << gun << " is drawn too dark";
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, GunPlacementLook,
                         ::testing::Values(Hand{"RightHand", 0, 1.0}, Hand{"LeftHand", 1, 0.0}),
                         [](const ::testing::TestParamInfo<Hand>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glassfire::test
