// The interface on the screens of phones and tablets, on real windowed runs at each size:
// on every screen a player meets, each control a finger can reach lies inside the screen
// and clear of a notch, no two of them overlap, and the panels and HUD counters fit too.
// While the scope is on, its dark surround covers the screen above and below the lens.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/frontend/ReturningPlayer.h"
#include "tests/frontend/ScreenPictures.h"
#include "tests/support/LookContext.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

struct Shape {
    const char* name;
    int width, height;  // pixels
    int notchLeft = 0, notchRight = 0;  // the inset of a notch on that side, pixels
    bool leftHanded = false;            // fire and scope buttons on the left
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape kShapes[] = {
    {"Phone2400x1080", 2400, 1080},
    {"Phone2340x1080", 2340, 1080},
    {"FullHd1920x1080", 1920, 1080},
    {"Hd1280x720", 1280, 720},
    {"Tablet2048x1536", 2048, 1536},
    {"NotchOnTheLeft2400x1080", 2400, 1080, 132, 0},
    {"NotchOnTheRightLeftHanded2340x1080", 2340, 1080, 0, 132, true},
};

struct Box {
    std::string path;
    double x = 0, y = 0, w = 0, h = 0;  // pixels from the bottom-left
    bool worldSpace = false;
};

Box BoxOf(const gf::Json& bounds, const std::string& path) {
    return {path, bounds[0].get<double>(), bounds[1].get<double>(), bounds[2].get<double>(), bounds[3].get<double>()};
}

constexpr double kSlack = 0.5;  // pixels of rounding

bool Overlap(const Box& a, const Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

// Frames of a tenth of a second: the screens here are big for a software renderer, and
// the checks read where things settled, not how they moved.
void Wait(Session& s, double seconds) { s.Ok({{"op", "advance"}, {"seconds", seconds}, {"dt", 0.1}}); }
void Press(Session& s, const std::string& path) {
    s.Ok({{"op", "pointer"}, {"path", path}, {"action", "click"}});
    Wait(s, 0.1);
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
        if (gf::test::LookOnGles()) GTEST_SKIP() << "the layout is the same on both contexts: the core copy checks it";
    }

    std::vector<std::string> Args(std::vector<std::string> game) const {
        const Shape& s = GetParam();
        game.insert(game.end(), {"--ads", "off", "--window", std::to_string(s.width) + "x" + std::to_string(s.height)});
        if (s.notchLeft || s.notchRight)
            game.insert(game.end(), {"--safe-inset", "left=" + std::to_string(s.notchLeft) + ",right=" + std::to_string(s.notchRight)});
        return game;
    }

    // Where a finger may press: inside the screen, clear of the notch.
    bool InSafeArea(const Box& b) const {
        const Shape& s = GetParam();
        return b.x >= s.notchLeft - kSlack && b.y >= -kSlack && b.x + b.w <= s.width - s.notchRight + kSlack &&
               b.y + b.h <= s.height + kSlack;
    }
    bool OnScreen(const Box& b) const {
        const Shape& s = GetParam();
        return b.x + b.w > 0 && b.y + b.h > 0 && b.x < s.width && b.y < s.height;
    }

    // The screen on show: every reachable control (the map's level buttons, which scroll,
    // only among themselves) and each of `panels` fit the safe area; `counters` (HUD
    // read-outs) are also clear of every control.
    void ExpectFits(Session& s, const std::string& screen, const std::vector<std::string>& panels,
                    const std::vector<std::string>& counters = {}) {
        SCOPED_TRACE(screen);
        std::vector<Box> fixed, scrolling;
        const gf::Json answer = s.Ok({{"op", "controls"}});
        for (const gf::Json& c : answer["controls"]) {
            Box b = BoxOf(c["bounds"], c["path"]);
            b.worldSpace = c["worldSpace"];
            if (!b.worldSpace) fixed.push_back(b);
            else if (OnScreen(b)) scrolling.push_back(b);
        }
        EXPECT_FALSE(fixed.empty()) << "no control to press";
        for (const std::vector<Box>* group : {&fixed, &scrolling})
            for (std::size_t i = 0; i < group->size(); ++i)
                for (std::size_t j = i + 1; j < group->size(); ++j)
                    EXPECT_FALSE(Overlap((*group)[i], (*group)[j])) << (*group)[i].path << " overlaps " << (*group)[j].path;
        for (const Box& b : fixed) EXPECT_TRUE(InSafeArea(b)) << Describe(b);
        for (const std::string& path : panels) {
            const Box b = BoxOf(s.Ok({{"op", "bounds"}, {"path", path}})["bounds"], path);
            EXPECT_TRUE(InSafeArea(b)) << Describe(b);
        }
        for (const std::string& path : counters) {
            const Box b = BoxOf(s.Ok({{"op", "bounds"}, {"path", path}})["bounds"], path);
            EXPECT_TRUE(InSafeArea(b)) << Describe(b);
            for (const Box& c : fixed) EXPECT_FALSE(Overlap(b, c)) << path << " lies under " << c.path;
        }
    }

    std::string Describe(const Box& b) const {
        const Shape& s = GetParam();
        return b.path + " at [" + std::to_string(int(b.x)) + ", " + std::to_string(int(b.y)) + ", " + std::to_string(int(b.w)) +
               " x " + std::to_string(int(b.h)) + "] is not inside the safe part of " + std::to_string(s.width) + "x" +
               std::to_string(s.height) + " (notch " + std::to_string(s.notchLeft) + " left, " + std::to_string(s.notchRight) +
               " right)";
    }
};

TEST_P(ScreenShapes, EveryMenuScreenFits) {
    gf::test::TempDir data;
    WritePlayer(data, 10);
    Session s(data.path(), Args({}), DriverProcess::Display::Window);
    ASSERT_TRUE(s.WaitForScene(kMenu));
    Wait(s, 2.5);
    if (s.Get("Canvas/DailyRewardWindow", "activeInHierarchy").get<bool>()) {
        ExpectFits(s, "daily reward", {"Canvas/DailyRewardWindow/Card"});
        Press(s, "Canvas/DailyRewardWindow/Card/CloseWindow");
        Wait(s, 1.0);
    }
    const std::string menu = "Canvas/MainScreen/";
    ExpectFits(s, "main menu", {menu + "TitleSign"});

    const struct {
        const char* name;
        std::string open, back;
        std::vector<std::string> panels;
    } screens[] = {
        {"guns", menu + "Guns", "Canvas/GunSelScreen/Back", {"Canvas/GunSelScreen/NameSign", "Canvas/CoinsHolder"}},
        {"store", menu + "Store", "Canvas/StoreScreen/Back", {"Canvas/StoreScreen/Card", "Canvas/CoinsHolder"}},
        {"settings", menu + "Settings", "Canvas/SettingsScreen/Back", {"Canvas/SettingsScreen/Card"}},
        {"controls", menu + "Controls", "Canvas/ControlsScreen/Back", {"Canvas/ControlsScreen/Card"}},
        {"map", menu + "Play", "Canvas/LevelselectionScreen/Back", {"Canvas/LevelselectionScreen/Sign", "Canvas/LevelselectionScreen/HintBack"}},
    };
    for (const auto& screen : screens) {
        Press(s, screen.open);
        Wait(s, 1.5);
        ExpectFits(s, screen.name, screen.panels);
        Press(s, screen.back);
        Wait(s, 1.0);
    }
}

// Mean luma (0..255) of a row of pixels `y` up from the bottom, across the middle half.
double RowLuma(const Picture& p, int y) {
    double sum = 0.0;
    for (int x = p.width / 4; x < p.width * 3 / 4; ++x) sum += Luminance(p, p.At(x, y));
    return sum / double(p.width / 2);
}

TEST_P(ScreenShapes, EveryScreenOfALevelFits) {
    const Shape& shape = GetParam();
    gf::test::TempDir data;
    WritePlayer(data, 3, shape.leftHanded ? 1 : 0);
    Session s(data.path(), Args({"--level", "4"}), DriverProcess::Display::Window);
    Wait(s, 0.5);
    ExpectFits(s, "objective", {"Canvas/ObjectivePanel/Card"});
    Press(s, "Canvas/ObjectivePanel/Card/PlayButton");
    Wait(s, 1.0);
    const std::string hud = "Canvas/Hud/";
    const std::vector<std::string> counters = {hud + "LevelBack", hud + "Time", hud + "Coins", hud + "Bottles", hud + "Ammo"};
    ExpectFits(s, "HUD", {hud + "AimBack"}, counters);

    // The scope's surround: where the screen is taller than the lens (wider than 16:9 it is
    // not), the rows above and below it are dark too, not the level showing through.
    Press(s, hud + "ScopeButton");
    Wait(s, 0.5);
    ExpectFits(s, "HUD with the scope on", {hud + "AimBack"}, counters);
    const Picture frame = Shot(s, data.File("scope.png"));
    ASSERT_EQ(frame.width, shape.width);
    const double scale = std::sqrt(shape.width / 1280.0 * shape.height / 720.0);  // the canvas's, matching halfway
    const double strip = (shape.height - 720.0 * scale) / 2.0;                       // pixels above and below the lens
    if (strip > 4.0) {
        EXPECT_LT(RowLuma(frame, 1), 12.0) << "the level shows below the scope's lens";
        EXPECT_LT(RowLuma(frame, shape.height - 2), 12.0) << "the level shows above the scope's lens";
    }
    Press(s, hud + "ScopeButton");

    Press(s, hud + "PauseButton");
    Wait(s, 0.5);
    ExpectFits(s, "pause", {"Canvas/PausePanel/Card"});
    Press(s, "Canvas/PausePanel/Card/ResumeButton");
    Wait(s, 0.5);

    // Won at once: every bottle put away, then a shot's after-check finds none left.
    const gf::Json bottles = s.Ok({{"op", "find"}, {"tag", "bottle"}})["paths"];
    for (const gf::Json& bottle : bottles)
        s.Ok({{"op", "set"}, {"path", bottle}, {"field", "active"}, {"value", false}});
    s.Ok({{"op", "call"}, {"asset", "OnShoot"}, {"method", "Raise"}});
    const std::string card = "Canvas/gameOverMenu/statsMenu";
    for (int i = 0; i < 100 && !s.Get(card + "/StatsBottomGrp", "activeInHierarchy").get<bool>(); ++i) Wait(s, 0.2);
    Wait(s, 0.5);
    ExpectFits(s, "win", {card});
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glassfire::test
