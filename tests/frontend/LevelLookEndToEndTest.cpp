// The gun in a level on a real windowed run, judged from screenshots of one frame drawn
// with and without it: it sits clear of every part of the HUD in both hand layouts, and
// its own light keeps it from going black against any sky.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/frontend/SessionPicture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

// The pixels a hidden thing covered: where the frame drawn without it differs.
std::vector<bool> Covered(const Picture& with, const Picture& without) {
    std::vector<bool> covered(with.rgba.size() / 4, false);
    if (with.rgba.size() != without.rgba.size()) return covered;
    for (std::size_t i = 0; i < covered.size(); ++i)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(with.rgba[i * 4 + c]) - int(without.rgba[i * 4 + c])) > 8) covered[i] = true;
    return covered;
}

double Luminance(const Picture& p, std::size_t pixel) {
    const unsigned char* c = &p.rgba[pixel * 4];
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

struct Hand {
    const char* name;
    int controlType;
    double fireAnchorX;  // 1: the buttons in the right corner, 0: in the left
};

class GunPlacementLook : public ::testing::TestWithParam<Hand> {};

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

    const Picture all = Shot(s, data.File("all.png"));
    ASSERT_GT(all.width, 0);
    s.Ok({{"op", "set"}, {"path", "Player/View/GunCamera"}, {"field", "active"}, {"value", false}});
    const std::vector<bool> gun = Covered(all, Shot(s, data.File("no_gun.png")));
    s.Ok({{"op", "set"}, {"path", "Player/View/GunCamera"}, {"field", "active"}, {"value", true}});
    s.Ok({{"op", "set"}, {"path", "Canvas/Hud"}, {"field", "active"}, {"value", false}});
    const std::vector<bool> hud = Covered(all, Shot(s, data.File("no_hud.png")));

    std::size_t gunPixels = 0, hidden = 0;
    double light = 0.0;
    for (std::size_t i = 0; i < gun.size(); ++i) {
        if (!gun[i]) continue;
        ++gunPixels;
        light += Luminance(all, i);
        if (hud[i]) ++hidden;
    }
    ASSERT_GT(gunPixels, gun.size() / 100) << "the gun is hardly on screen";
    EXPECT_EQ(hidden, 0u) << "gun pixels under the HUD";
    EXPECT_GT(light / double(gunPixels), 60.0) << "the gun is drawn too dark";
}

INSTANTIATE_TEST_SUITE_P(Hands, GunPlacementLook,
                         ::testing::Values(Hand{"RightHand", 0, 1.0}, Hand{"LeftHand", 1, 0.0}),
                         [](const ::testing::TestParamInfo<Hand>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glassfire::test
