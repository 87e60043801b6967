// Focus on a real windowed run: a level pauses when its window loses the focus, and a driven
// run is never paused by the desktop (another window opening on the same display), so two
// driven games side by side repeat exactly.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

void StartPlaying(Session& s) {
    s.Advance(0.5);
    s.Click("Canvas/ObjectivePanel/Card/PlayButton");
    s.Advance(1.0);
}

TEST(WindowFocus, OnlyTheDriversFocusLossPausesADrivenLevel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    gf::test::TempDir dataA, dataB;
    Session a(dataA.path(), {"--level", "4"}, DriverProcess::Display::Window);
    StartPlaying(a);
    ASSERT_EQ(a.Get("Canvas/PausePanel", "active"), false);

    // A second game's window opens over the first and takes the desktop's focus.
    Session b(dataB.path(), {"--level", "4"}, DriverProcess::Display::Window);
    StartPlaying(b);
    a.Advance(1.0);
    EXPECT_EQ(a.Get("Canvas/PausePanel", "active"), false) << "the desktop paused a driven run";

    a.Ok({{"op", "window"}, {"event", "focus_lost"}});
    a.Advance(1.0);
    EXPECT_EQ(a.Get("Canvas/PausePanel", "active"), true) << "losing the focus did not pause the level";
    a.Ok({{"op", "window"}, {"event", "focus_gained"}});
    a.Advance(1.0);
    EXPECT_EQ(a.Get("Canvas/PausePanel", "active"), true) << "the player resumes from the pause menu, not the focus";
}

}  // namespace
}  // namespace glassfire::test
