// The engine's flags; everything else is left to the game.
#include <gtest/gtest.h>

#include "engine/platform/App.h"

namespace {

TEST(CommandLine, ReadsEveryFlagAndLeavesTheRestToTheGame) {
    std::string error;
    const auto none = gf::ParseCommandLine({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless || none->drive || none->fullscreen || none->seed);
    EXPECT_EQ(none->fixedDt, 0.0);
    EXPECT_EQ(none->frames, 0);

    const auto all = gf::ParseCommandLine({"--headless", "--drive", "--fixed-dt", "0.02", "--seed", "42", "--level", "3",
                                           "--data-dir", "/tmp/gf", "--window=800x600", "--fullscreen",
                                           "--screenshot", "shot.png", "--frames=7"},
                                          error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->headless && all->drive && all->fullscreen);
    EXPECT_DOUBLE_EQ(all->fixedDt, 0.02);
    EXPECT_EQ(all->seed, 42u);
    EXPECT_EQ(all->dataDir, "/tmp/gf");
    EXPECT_EQ(all->width, 800);
    EXPECT_EQ(all->height, 600);
    EXPECT_EQ(all->screenshotFile, "shot.png");
    EXPECT_EQ(all->frames, 7);
    EXPECT_EQ(all->gameArgs, (std::vector<std::string>{"--level", "3"}));
}

TEST(CommandLine, BadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--fixed-dt"}, "--fixed-dt needs SECONDS"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds above 0"},
        {{"--fixed-dt", "fast"}, "not 'fast'"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--window", "800"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x600"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800x600x2"}, "--window needs WIDTHxHEIGHT"},
        {{"--frames", "-2"}, "--frames needs a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(gf::ParseCommandLine(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
    }
}

}  // namespace
