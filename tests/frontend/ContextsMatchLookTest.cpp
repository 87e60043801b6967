// The same frames drawn on the OpenGL 3.3 core context and on OpenGL ES 3.0 (a phone's):
// a level in play and the main menu look the same on both, pixel for pixel within a
// small tolerance.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/frontend/SessionPicture.h"
#include "tests/support/LookContext.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

constexpr int kTolerance = 3;           // per channel, of 255
// In a 1280x720 picture, 921600 pixels, this lets 921 differ.
constexpr double kMaxOffShare = 0.001;  // share of pixels allowed beyond it (edge rasterisation)

struct Scenario {
    const char* name;
    std::vector<std::string> args;
    std::function<void(Session&)> play;  // brings the run to the frame that is compared
};
// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// Each call has its own data folder and its own process, so the second run inherits nothing from
// the first. The folder is declared before the session and therefore outlives it.
Picture Frame(const Scenario& scenario, bool gles) {
    gf::test::TempDir data;
    // The temporary stream closes at the end of this statement, so the preferences are complete on
    // disk before the session starts.
    std::ofstream(data.File("prefs.json")) << gf::Json{
        {"format", 1}, {"ints", {{"initialize", 1}, {"FirstVisit", 1}}}, {"strings", gf::Json::object()}}.dump();
    std::vector<std::string> args = scenario.args;
    if (gles) args.push_back("--gles");
    Session s(data.path(), args, DriverProcess::Display::Window);
    scenario.play(s);
    return Shot(s, data.File("frame.png"));
}

class ContextsMatchLook : public ::testing::TestWithParam<Scenario> {};

TEST_P(ContextsMatchLook, CoreAndEsDrawTheSameFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    // In that mode DriverProcess adds --gles to every windowed run, so the core picture would be
    // an ES one too.
    if (gf::test::LookOnGles()) GTEST_SKIP() << "draws on both contexts itself";
    const Picture core = Frame(GetParam(), false);
    const Picture es = Frame(GetParam(), true);
    ASSERT_GT(core.width, 0);
    // The loop below indexes both pictures with offsets taken from the core one, so the sizes must
    // agree first.
    ASSERT_EQ(core.width, es.width);
    ASSERT_EQ(core.height, es.height);

    std::size_t off = 0, lit = 0;
    int worst = 0;
    for (std::size_t i = 0; i < core.rgba.size(); i += 4) {
        int d = 0;
        // A pixel's difference is that of its worst colour channel; alpha is left out. For example
        // (100, 50, 20) against (102, 54, 20) gives 4, one beyond the tolerance.
        for (std::size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(core.rgba[i + c]) - int(es.rgba[i + c])));
        worst = std::max(worst, d);
        if (d > kTolerance) ++off;
        if (core.rgba[i] + core.rgba[i + 1] + core.rgba[i + 2] > 60) ++lit;
    }
    const std::size_t pixels = core.rgba.size() / 4;
    // Two black frames would match perfectly, so over a quarter of the pixels must have channels
    // summing to more than 60.
    EXPECT_GT(lit, pixels / 4) << "the frame is nearly black: nothing to compare";
    EXPECT_LE(double(off) / double(pixels), kMaxOffShare)
        << off << " of " << pixels << " pixels differ by more than " << kTolerance << " (worst " << worst << ")";
}

// The last argument turns each scenario's name into the test's suffix, as in
// CoreAndEsDrawTheSameFrame/LevelInPlay, so names must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Frames, ContextsMatchLook,
    ::testing::Values(Scenario{"LevelInPlay", {"--level", "4"},
                               [](Session& s) {
                                   s.Advance(0.5);
                                   s.Click("Canvas/ObjectivePanel/Card/PlayButton");
                                   s.Advance(2.0);
                               }},
                      Scenario{"Menu", {"--scene", "1", "--ads", "off"},
                               [](Session& s) {
                                   ASSERT_TRUE(s.WaitForScene(1));
                                   s.Advance(3.0);
                                   ASSERT_EQ(s.Get("Canvas/MainScreen", "active"), true);
                               }}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glassfire::test
