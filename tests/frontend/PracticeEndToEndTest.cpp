// The practice range on a real run: from the menu's Practice button into the range, the
// magazine fired empty and reloaded by hand, the scope button lit while the scope is on, a
// bottle broken that stands up again, and Back to the menu.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

constexpr const char* kAmmo = "Canvas/Hud/Ammo/Count";
constexpr double kRadToDeg = 57.29577951308232;

int Bottles(Session& s) { return s.Ok({{"op", "find"}, {"tag", "bottle"}}).value("count", 0); }

// Turns the player (the view's parent, which the touch aiming leaves alone) to look at a point.
void LookAt(Session& s, const gf::Json& eye, const gf::Json& target) {
    const double dx = target[0].get<double>() - eye[0].get<double>();
    const double dy = target[1].get<double>() - eye[1].get<double>();
    const double dz = target[2].get<double>() - eye[2].get<double>();
    const double pitch = -std::atan2(dy, std::hypot(dx, dz)) * kRadToDeg;
    s.Ok({{"op", "set"}, {"path", "Player"}, {"field", "rotation"}, {"value", {pitch, std::atan2(dx, dz) * kRadToDeg, 0.0}}});
}

void Press(Session& s, const char* key) {
    s.Ok({{"op", "key"}, {"key", key}, {"down", true}});
    s.Ok({{"op", "step"}, {"frames", 1}});
    s.Ok({{"op", "key"}, {"key", key}, {"down", false}});
}

TEST(PracticeEndToEnd, FromTheMenuIntoTheRangeAndBack) {
    gf::test::TempDir data;
    Session s(data.path(), {"--ads", "off"});  // no launch interstitial over the menu
    s.Ok({{"op", "setpref"}, {"key", "FirstVisit"}, {"value", 1}});  // no consent screen on the way
    ASSERT_TRUE(s.WaitForScene("menu"));
    s.Advance(2.0);
    s.Click("Canvas/MainScreen/Practice");
    ASSERT_TRUE(s.WaitForScene("range"));
    s.Advance(1.5);
    EXPECT_EQ(s.Get(kAmmo, "text", "Text"), "12 / 12");

    // Twelve shots into the sky, each past the gap between shots.
    LookAt(s, {0, 1.6, 0}, {0, 20, 10});
    for (int i = 0; i < 12; ++i) {
        if (i > 0) s.Advance(0.5);
        s.Click("Canvas/Hud/FireButton");
    }
    EXPECT_EQ(s.Get(kAmmo, "text", "Text"), "0 / 12");
    Press(s, "r");  // before the automatic reload
    s.Advance(0.1);
    EXPECT_EQ(s.Get(kAmmo, "text", "Text"), "12 / 12");
    s.Advance(2.0);

    const char* scopeButton = "Canvas/Hud/ScopeButton";
    const gf::Json unlit = s.Get(scopeButton, "color", "Image");
    s.Click(scopeButton);
    s.Advance(0.1);
    const gf::Json lit = s.Get(scopeButton, "color", "Image");
    EXPECT_GT(lit[0].get<double>() + lit[1].get<double>() + lit[2].get<double>(),
              unlit[0].get<double>() + unlit[1].get<double>() + unlit[2].get<double>() + 0.5)
        << "the scope button does not light while the scope is on";
    s.Click(scopeButton);
    s.Advance(0.6);  // the view eases back to the field of view without the scope
    EXPECT_EQ(s.Get(scopeButton, "color", "Image"), unlit);

    // A bottle on the nearest shelf breaks, and stands up again a few seconds later.
    const int standing = Bottles(s);
    ASSERT_GT(standing, 0);
    const gf::Json bottle = s.Get("Range/Shelf_1/Stand_1", "position");
    LookAt(s, s.Get("Player/View", "position"), {bottle[0], bottle[1].get<double>() + 0.1, bottle[2]});
    s.Advance(0.1);
    s.Click("Canvas/Hud/FireButton");
    EXPECT_EQ(Bottles(s), standing - 1);
    EXPECT_EQ(s.Get(kAmmo, "text", "Text"), "11 / 12");
    s.Advance(3.5);
    EXPECT_EQ(Bottles(s), standing);

    s.Click("Canvas/Hud/Back");
    ASSERT_TRUE(s.WaitForScene("menu"));
    s.Advance(2.0);
    EXPECT_EQ(s.Get("Canvas/MainScreen", "active"), true);
    const std::vector<std::string> errors = s.Errors();
    EXPECT_TRUE(errors.empty()) << "the first error: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
}  // namespace glassfire::test
