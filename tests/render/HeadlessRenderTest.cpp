// A headless install: no window, no drawing, a clear answer to screenshot requests.
#include "engine/core/Json.h"
#include "engine/platform/DriverCommands.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/internal/Window.h"
#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

using HeadlessRender = RenderFixture;

TEST_F(HeadlessRender, InstallsWithoutAWindowAndRefusesScreenshots) {
    EngineOptions options;
    options.headless = true;
    options.width = 640;
    options.height = 360;
    // A screenshot after two frames is requested on purpose, to see what a headless run does with
    // it.
    options.screenshotFile = "never.png";
    options.frames = 2;
    InstallRender(world, options);
    InstallRender(world, options);  // twice is harmless
    EXPECT_FALSE(window::IsOpen());
    // With no window to ask, the screen size comes from the options.
    EXPECT_EQ(screen::Width(), 640);
    RenderSystem* render = world.GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_FALSE(render->drawing());

    // The capture must exist before the frames run, and it takes both of them to reach the count
    // in options.frames.
    log::Capture capture;
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(capture.Contains("screenshot never.png: nothing is drawn", LogLevel::Error));

    const DriverCommand* command = FindDriverCommand("screenshot");
    ASSERT_NE(command, nullptr);
    // A plain try block is used instead of EXPECT_THROW so that the text of the error can be
    // checked as well.
    try {
        (*command)(world, Json{{"op", "screenshot"}, {"file", "out.png"}});
        ADD_FAILURE() << "a headless screenshot should be refused";
    } catch (const DriverError& e) {
        EXPECT_NE(std::string(e.what()).find("headless"), std::string::npos) << e.what();
    }
    // Leaving out the file name still ends in the same kind of error.
    EXPECT_THROW((*command)(world, Json{{"op", "screenshot"}}), DriverError);
}

}  // namespace
}  // namespace gf::test
