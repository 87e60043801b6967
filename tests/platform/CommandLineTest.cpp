// One parser for the engine's flags and the game's table.
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

namespace {

// Each entry holds the flag, the name of its value, a help text and an optional check. An empty
// value name makes the flag a switch; otherwise the name appears in the error for a missing value,
// as in "--level needs N".
const gf::CommandLineFlags kGameFlags = {
    {"--level", "N", "a level",
     [](const std::string& v) -> std::optional<std::string> {
         // No string means the value is accepted; a returned string is the reason for refusing it,
         // and the parser passes it on in its error.
         if (v == "1" || v == "2") return std::nullopt;
         return "--level needs 1 or 2, not '" + v + "'";
     }},
    {"--autoplay", "", "a switch", {}},
    {"--cloud-dir", "DIR", "any value but none", {}},
};

// An empty command line must parse and leave the defaults; then one long line mixes "--flag value"
// with "--flag=value".
TEST(CommandLine, ReadsEngineAndGameFlagsInBothForms) {
    std::string error;
    const auto none = gf::ParseCommandLine({}, kGameFlags, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless || none->drive || none->fullscreen || none->seed || none->help || none->version);
    EXPECT_EQ(none->fixedDt, 0.0);
    EXPECT_EQ(none->frames, 0);
    EXPECT_TRUE(none->gameFlags.empty());

    const auto all = gf::ParseCommandLine({"--headless", "--drive", "--fixed-dt", "0.02", "--seed", "42", "--level=2",
                                           "--data-dir", "/tmp/gf", "--window=800x600", "--fullscreen", "--autoplay",
                                           "--screenshot", "shot.png", "--frames=7", "--cloud-dir", "a=b", "stray",
                                           "--safe-inset", "left=132,bottom=40", "--version"},
                                          kGameFlags, error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->headless && all->drive && all->fullscreen && all->version);
    EXPECT_DOUBLE_EQ(all->fixedDt, 0.02);
    EXPECT_EQ(all->seed, 42u);
    EXPECT_EQ(all->dataDir, "/tmp/gf");
    EXPECT_EQ(all->width, 800);
    EXPECT_EQ(all->height, 600);
    EXPECT_EQ(all->screenshotFile, "shot.png");
    EXPECT_EQ(all->frames, 7);
    // Sides that are not named stay 0: left comes first and bottom last, so "left=132,bottom=40"
    // gives 132, 0, 0, 40.
    EXPECT_EQ(all->safeInsets, (gf::screen::Insets{132, 0, 0, 40}));
    EXPECT_EQ(all->GameFlag("--level"), "2");
    // A switch that was given reads as an empty string, since it has no value to report.
    EXPECT_EQ(all->GameFlag("--autoplay"), "");
    EXPECT_EQ(all->GameFlag("--cloud-dir"), "a=b");  // a value taken whole, '=' and all
    EXPECT_FALSE(all->help);
    // A word that belongs to no flag does not fail the parse; it is collected for the caller.
    EXPECT_EQ(all->unknownArgs, std::vector<std::string>{"stray"});
}

TEST(CommandLine, BadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A word starting with "--" is not taken as a value, so "--level --autoplay" lacks its N,
    // whereas "-1" after --seed is taken and then refused as a number. An empty value counts as
    // missing, and one bad pair, even the empty one after the comma in "left=4,", refuses the
    // whole inset list.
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
        {{"--level"}, "--level needs N"},
        {{"--level", "--autoplay"}, "--level needs N"},
        {{"--level=3"}, "--level needs 1 or 2, not '3'"},
        {{"--level", "x"}, "not 'x'"},
        {{"--autoplay=1"}, "--autoplay takes no value"},
        {{"--cloud-dir="}, "--cloud-dir needs DIR"},
        {{"--safe-inset", "120"}, "--safe-inset needs SIDE=PIXELS pairs"},
        {{"--safe-inset", "middle=4"}, "not 'middle=4'"},
        {{"--safe-inset", "left=-4"}, "not 'left=-4'"},
        {{"--safe-inset", "left=4,"}, "not 'left=4,'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search
        // below, which looks for a part of the text only.
        std::string error;
        EXPECT_FALSE(gf::ParseCommandLine(c.args, kGameFlags, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
    }
}

}  // namespace
