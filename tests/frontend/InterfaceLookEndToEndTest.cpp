// The interface on a real windowed run, judged from screenshots: every word stands at least
// 4.5:1 against what lies behind it on each screen, on buttons normal, pressed, disabled
// and lit, and the scope's picture is up exactly while the scope is on.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/frontend/ReturningPlayer.h"
#include "tests/frontend/ScreenPictures.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

constexpr double kLegible = 4.5;  // the least contrast of a word against its background

// The frame drawn again after a change, with the clock moved by a hair so nothing else moves.
Picture Redrawn(Session& s, const std::string& file) {
    s.Ok({{"op", "step"}, {"frames", 1}, {"dt", 0.0001}});
    return Shot(s, file);
}

// Contrast of the label at `path` against its background, from the screen drawn with it
// (`with`) and again with it clear: the pixels its glyphs cover are where the two differ;
// their most changed part is the solid core of the strokes (not their blended edges), read
// in both frames. 0 when it drew nothing.
double LabelContrast(Session& s, const gf::test::TempDir& data, const Picture& with, const std::string& path) {
    const gf::Json colour = s.Get(path, "color", "Text");
    gf::Json clear = colour;
    clear[3] = 0.0;
    s.Ok({{"op", "set"}, {"path", path}, {"component", "Text"}, {"field", "color"}, {"value", clear}});
    const Picture without = Redrawn(s, data.File("without.png"));
    s.Ok({{"op", "set"}, {"path", path}, {"component", "Text"}, {"field", "color"}, {"value", colour}});
    if (with.rgba.empty() || with.rgba.size() != without.rgba.size()) return 0.0;

    std::vector<int> change(with.rgba.size() / 4, 0);
    int most = 0;
    for (std::size_t i = 0; i < change.size(); ++i) {
        for (std::size_t c = 0; c < 3; ++c) change[i] += std::abs(int(with.rgba[i * 4 + c]) - int(without.rgba[i * 4 + c]));
        most = std::max(most, change[i]);
    }
    if (most < 24) return 0.0;
    double text = 0.0, back = 0.0;
    std::size_t core = 0;
    for (std::size_t i = 0; i < change.size(); ++i)
        if (change[i] * 10 >= most * 7) {
            text += with.RelativeLuminance(i);
            back += without.RelativeLuminance(i);
            ++core;
        }
    text /= double(core);
    back /= double(core);
    return (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05);
}

// The labels of the screen on show, each measured against the same picture of it.
void ExpectLegible(Session& s, const gf::test::TempDir& data, const std::vector<std::string>& labels) {
    const Picture with = Redrawn(s, data.File("with.png"));
    for (const std::string& path : labels) {
        const double contrast = LabelContrast(s, data, with, path);
        EXPECT_GE(contrast, kLegible) << path << (contrast == 0.0 ? ": nothing drawn" : "");
    }
}

// Each button's words while a finger holds the button down: pressed, its face is darker.
// The touch is then cancelled, so nothing is clicked.
void ExpectLegiblePressed(Session& s, const gf::test::TempDir& data, const std::vector<std::string>& buttons) {
    for (const std::string& button : buttons) {
        const gf::Json at = s.Ok({{"op", "pointer"}, {"path", button}, {"action", "up"}})["position"];
        for (const char* phase : {"began", "canceled"}) {
            s.Ok({{"op", "touch"}, {"id", 0}, {"phase", phase}, {"x", at[0]}, {"y", at[1]}});
            s.Ok({{"op", "step"}});
            if (std::string(phase) == "began") ExpectLegible(s, data, {button + "/Label"});
        }
    }
}

bool Shown(Session& s, const std::string& path) { return s.Get(path, "activeInHierarchy").get<bool>(); }

TEST(InterfaceLook, EveryWordOfTheFrontEndReads) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    gf::test::TempDir data;
    WritePlayer(data, 10);
    Session s(data.path(), {"--ads", "off"}, DriverProcess::Display::Window);
    ASSERT_TRUE(s.WaitForScene(1));
    s.Advance(2.5);
    if (Shown(s, "Canvas/DailyRewardWindow")) s.Click("Canvas/DailyRewardWindow/Card/CloseWindow");
    s.Advance(1.0);

    const std::string menu = "Canvas/MainScreen/";
    ExpectLegible(s, data,
                  {menu + "Title", menu + "Play/Label", menu + "Guns/Label", menu + "FreeCoins/Label", menu + "Daily/Label",
                   menu + "Rate/Label", menu + "SignIn/Text", menu + "Promo/Caption"});
    // Pressed: wood, green, red and gold faces.
    ExpectLegiblePressed(s, data, {menu + "Guns", menu + "Play", menu + "FreeCoins", menu + "Daily"});
    EXPECT_TRUE(Shown(s, menu + "Title")) << "a cancelled press clicked";

    s.Click(menu + "Guns");
    s.Advance(1.5);
    const std::string guns = "Canvas/GunSelScreen/";
    ExpectLegible(s, data, {guns + "GunName", guns + "Accuracy/Caption", guns + "Action/Label", "Canvas/CoinsHolder/Count"});
    ExpectLegiblePressed(s, data, {guns + "Action"});
    // A gun still to be earned shows how to earn it.
    for (int i = 0; i < 11 && s.Get(guns + "UnlockHint", "text", "Text").get<std::string>().empty(); ++i) s.Click(guns + "Next");
    ExpectLegible(s, data, {guns + "UnlockHint", guns + "Action/Label"});
    s.Click(guns + "Back");
    s.Advance(1.0);

    s.Click(menu + "Store");
    s.Advance(1.0);
    const std::string store = "Canvas/StoreScreen/Card/";
    ExpectLegible(s, data,
                  {store + "Title", store + "Coins1000/Label", store + "Coins1000/Price", store + "Coins1000/Note",
                   store + "UnlockAll/Label", store + "UnlockAll/Note", store + "FreeCoins/Label"});
    s.Click("Canvas/StoreScreen/Back");
    s.Advance(1.0);

    s.Click(menu + "Play");
    s.Advance(2.0);
    const std::string levels = "LevelsScreen/MapCanvas/Levels/";
    ExpectLegible(s, data,
                  {"Canvas/LevelselectionScreen/Hint", "Canvas/LevelselectionScreen/Sign/SectionName",
                   "Canvas/LevelselectionScreen/Sign/Stars", "Canvas/LevelselectionScreen/Back/Label", levels + "L10/Number",
                   levels + "L11/Number"});
    // A locked level's button is disabled: greyed, and its number still reads.
    ASSERT_EQ(s.Get(levels + "L12", "interactable", "Button"), false);
    ExpectLegible(s, data, {levels + "L12/Number"});
}

TEST(InterfaceLook, EveryWordOfALevelReads) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    gf::test::TempDir data;
    Session s(data.path(), {"--ads", "off", "--level", "4"}, DriverProcess::Display::Window);
    s.Advance(0.5);
    const std::string objective = "Canvas/ObjectivePanel/Card/";
    ExpectLegible(s, data, {objective + "LevelTitle", objective + "Goal", objective + "Bottles/Caption", objective + "PlayButton/Label"});

    s.Click(objective + "PlayButton");
    s.Advance(1.0);
    const std::string hud = "Canvas/Hud/";
    ExpectLegible(s, data,
                  {hud + "LevelLabel", hud + "Time/TimeLabel", hud + "Coins/Caption", hud + "Coins/Count", hud + "Bottles/Caption",
                   hud + "Ammo/Caption", hud + "Ammo/Count", hud + "Sensitivity/Caption", hud + "ScopeButton/Label",
                   hud + "FireButton/Label"});
    // Lit while the scope is on.
    s.Click(hud + "ScopeButton");
    s.Advance(0.5);
    ExpectLegible(s, data, {hud + "ScopeButton/Label"});
    s.Click(hud + "ScopeButton");

    // Won at once: every bottle put away, then a shot's after-check finds none left.
    const gf::Json bottles = s.Ok({{"op", "find"}, {"tag", "bottle"}})["paths"];
    for (const gf::Json& bottle : bottles)
        s.Ok({{"op", "set"}, {"path", bottle}, {"field", "active"}, {"value", false}});
    s.Ok({{"op", "call"}, {"asset", "OnShoot"}, {"method", "Raise"}});
    const std::string card = "Canvas/gameOverMenu/statsMenu/";
    for (int i = 0; i < 100 && !Shown(s, card + "StatsBottomGrp"); ++i) s.Advance(0.2);
    ASSERT_TRUE(Shown(s, card + "StatsBottomGrp"));
    s.Advance(0.5);
    ExpectLegible(s, data,
                  {card + "Title", card + "TimeRow/Caption", card + "ScoreRow/scoreTxt", card + "StatsBottomGrp/HomeButton/Label",
                   card + "StatsBottomGrp/NextButton/Label", card + "StatsBottomGrp/RateUs/Label"});
}

// Mean luma (0..255) of a square of `side` pixels centred at (x, y) from the bottom-left.
double PatchLuma(const Picture& p, int x, int y, int side) {
    double sum = 0.0;
    for (int dy = -side / 2; dy < side / 2; ++dy)
        for (int dx = -side / 2; dx < side / 2; ++dx) sum += Luminance(p, p.At(x + dx, y + dy));
    return sum / double(side * side);
}

TEST(InterfaceLook, TheScopePictureIsUpExactlyWhileTheScopeIsOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    gf::test::TempDir data;
    Session s(data.path(), {"--ads", "off", "--level", "4"}, DriverProcess::Display::Window);
    s.Advance(0.5);
    s.Click("Canvas/ObjectivePanel/Card/PlayButton");
    s.Advance(1.0);

    // Off, on, off again: the screen's side (outside the round view, clear of the HUD) is
    // dark only while the scope is on, the view's middle never is, and the gun is lowered
    // out of the view under the scope.
    bool on = false;
    for (const bool scope : {false, true, false}) {
        if (scope != on) {
            s.Click("Canvas/Hud/ScopeButton");
            on = scope;
        }
        s.Advance(0.5);
        EXPECT_EQ(Shown(s, "Canvas/ScopeView"), on);
        const Picture frame = Shot(s, data.File("scope.png"));
        ASSERT_GT(frame.width, 0);
        const int middleY = frame.height / 2;
        const double side = PatchLuma(frame, frame.width / 12, middleY, 40);
        const double view = PatchLuma(frame, frame.width / 2 + 60, middleY + 60, 40);
        if (on) {
            EXPECT_LT(side, 12.0) << "the surround is not dark under the scope";
            const std::vector<bool> gun = CoveredBy(s, "Player/View/GunCamera", frame, data.File("no_gun.png"));
            EXPECT_EQ(std::count(gun.begin(), gun.end(), true), 0) << "the gun shows in the scope's view";
        } else {
            EXPECT_GT(side, 40.0) << "the screen's side is dark without the scope";
        }
        EXPECT_GT(view, 40.0) << "the view's middle is dark (scope " << on << ")";
    }
}

}  // namespace
}  // namespace glassfire::test
