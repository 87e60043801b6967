// The gun screen on a real windowed run: each of the twelve guns stands on the stage, well
// on screen and clear of the screen's labels and buttons; each is a model of its own (the
// next gun never covers the same pixels), and the shown gun turns.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/ScreenPictures.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

constexpr const char* kStage = "MainCamera/GunStage";

std::size_t Count(const std::vector<bool>& pixels) {
    std::size_t n = 0;
    for (bool p : pixels) n += p;
    return n;
}

// The share of the pixels either footprint covers that only one of them does.
double Unshared(const std::vector<bool>& a, const std::vector<bool>& b) {
    std::size_t either = 0, one = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either ? double(one) / double(either) : 0.0;
}

void Step(Session& s, int frames) { s.Ok({{"op", "step"}, {"frames", frames}, {"dt", 1.0 / 30.0}}); }

TEST(GunStageLook, EachGunIsItsOwnModelOnTheStageClearOfTheButtonsAndTurns) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    gf::test::TempDir data;
    std::ofstream(data.File("prefs.json")) << gf::Json{{"format", 1}, {"ints", {{"initialize", 1}, {"FirstVisit", 1}}}}.dump();
    Session s(data.path(), {"--scene", "1"}, DriverProcess::Display::Window);
    Step(s, 30);
    s.Ok({{"op", "call"}, {"path", "MenuController"}, {"component", "UiManager"}, {"method", "OnGunsOpen"}});
    Step(s, 30);
    s.Ok({{"op", "set"}, {"path", "Canvas/DailyRewardWindow"}, {"field", "active"}, {"value", false}});

    std::vector<bool> previous;
    for (int shown = 0; shown < 12; ++shown) {
        Step(s, 5);
        const std::string gun = "gun " + std::to_string(shown);
        const Picture all = Shot(s, data.File("all.png"));
        ASSERT_GT(all.width, 0);
        const std::vector<bool> stage = CoveredBy(s, kStage, all, data.File("no_stage.png"));
        const std::vector<bool> screen = CoveredBy(s, "Canvas/GunSelScreen", all, data.File("no_screen.png"));
        std::size_t under = 0;
        for (std::size_t i = 0; i < stage.size(); ++i) under += stage[i] && screen[i];
        EXPECT_GT(Count(stage), stage.size() / 50) << gun << " is hardly on the stage";
        EXPECT_EQ(under, 0u) << gun << ": pixels under the screen's labels and buttons";
        if (!previous.empty()) {
            EXPECT_GT(Unshared(stage, previous), 0.2) << gun << " looks like the gun before it";
        }
        if (shown == 0) {
            Step(s, 30);
            const std::vector<bool> later = CoveredBy(s, kStage, Shot(s, data.File("later.png")), data.File("no_stage.png"));
            EXPECT_GT(Unshared(stage, later), 0.05) << "the gun stands still on its stage";
        }
        previous = stage;
        s.Ok({{"op", "call"}, {"path", "MenuController"}, {"component", "UiManager"}, {"method", "OnGunsNextPrevious"}, {"arg", 1}});
    }
}

}  // namespace
}  // namespace glassfire::test
