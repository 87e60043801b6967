// The real executable, driven through a pipe: answers on stdout and nothing else there,
// the log on stderr and in the data folder, preferences kept for the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Json.h"
#include "tests/support/TempDir.h"

namespace {

using gf::Json;

struct GameRun {
    // Stays outside the 0 to 255 an exit status can take, so a run whose shell did not exit
    // normally matches no expected code.
    int exitCode = -1;
    std::vector<std::string> out;  // stdout, by line
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// search in the caller rather than as an error here.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// assets: the asset folder for the run; empty keeps the one the tests run with.
GameRun RunGame(const gf::test::TempDir& dir, const std::string& args, const std::vector<std::string>& input,
            const std::string& assets = "") {
    {
        // The inner scope closes the file before the shell opens it as stdin. Without it, lines
        // still in the stream's buffer would be missing from the run's input.
        std::ofstream in(dir.File("in.txt"));
        for (const std::string& line : input) in << line << '\n';
    }
    // A variable set in front of the command holds for that one run and leaves the test process's
    // own environment alone.
    const std::string env = assets.empty() ? "" : "GLASSFIRE_ASSETS='" + assets + "' ";
    // Single quotes let paths hold spaces, but a path with a single quote in it would end the
    // quoting early. Each run in the same folder overwrites in.txt, out.txt and err.txt, while the
    // data folder carries over.
    const std::string command = env + "'" GF_GLASSFIRE_EXE "' " + args + " < '" + dir.File("in.txt") + "' > '" +
                                dir.File("out.txt") + "' 2> '" + dir.File("err.txt") + "'";
    // The result is a wait status, not an exit code, so it has to go through the macros below.
    const int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream out(ReadFile(dir.File("out.txt")));
    // A blank line on stdout becomes an empty entry, so stray output changes the count the tests
    // check.
    for (std::string line; std::getline(out, line);) run.out.push_back(line);
    run.err = ReadFile(dir.File("err.txt"));
    return run;
}

TEST(DriverProcess, AnswersEachCommandWithOneJsonLineAndKeepsPrefs) {
    gf::test::TempDir dir;
    const std::string data = dir.File("data");
    const GameRun first = RunGame(dir, "--headless --drive --data-dir '" + data + "'",
                              {R"({"op":"scene"})", R"({"op":"step","frames":3,"dt":0.02})", "",
                               R"({"op":"step")", R"({"op":"setpref","key":"coins","value":5})",
                               R"({"op":"time","id":"t"})", R"({"op":"quit"})", R"({"op":"time"})"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // An ASSERT, because the fixed indexes below would run past the end of a shorter list.
    ASSERT_EQ(first.out.size(), 6u) << first.err;  // no answer to the blank line, none after quit
    std::vector<Json> answers;
    for (const std::string& line : first.out) {
        // With exceptions off, bad text parses to a discarded value that is no object. The check
        // below then stops before it looks up "ok" and reports the offending line instead of
        // throwing.
        Json answer = Json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object() && answer["ok"].is_boolean()) << "not a protocol line: " << line;
        answers.push_back(answer);
    }
    // Answers follow the input order without the blank line: 0 scene, 1 step, 2 the broken step, 3
    // setpref, 4 time, 5 quit.
    EXPECT_EQ(answers[1]["frames"], 3);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_NE(answers[2]["error"].get<std::string>().find("malformed JSON"), std::string::npos);
    EXPECT_EQ(answers[3]["ok"], true);
    // Three frames are those of the good step; the broken one ran none.
    EXPECT_EQ(answers[4]["frameCount"], 3);
    EXPECT_EQ(answers[4]["id"], "t");
    // Comparing the whole object also proves that quit adds no other field.
    EXPECT_EQ(answers[5], Json({{"ok", true}}));
    EXPECT_NE(first.err.find("[info]"), std::string::npos);  // the log echo goes to stderr
    EXPECT_NE(ReadFile(data + "/glassfire.log").find("data folder " + data), std::string::npos);

    // The end of input ends a run too; the preference written above is there.
    const GameRun second = RunGame(dir, "--headless --drive --data-dir '" + data + "'", {R"({"op":"prefs"})"});
    // No quit was sent here, so exit code 0 comes from reaching the end of input.
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(second.out.size(), 1u) << second.err;
    EXPECT_EQ(Json::parse(second.out[0])["prefs"]["coins"], 5);
}

TEST(DriverProcess, HeadlessRunsStopAfterTheirFrames) {
    gf::test::TempDir dir;
    std::filesystem::create_directories(dir.File("assets/scenes"));
    // The list holds a single scene, index 0, so the case that needs scene 2 fails to start. The
    // temporary stream closes at the end of this statement, before any run reads the file.
    std::ofstream(dir.File("assets/scenes/build.json")) << Json({{"scenes", {GF_PLATFORM_TEST_DATA "/driver_second.json"}}}).dump();
    struct Case {
        const char* args;
        int exitCode;
        const char* log;
    };
    // Exit code 0 means the frames ran, 1 that the game could not start, 2 that a flag's value or
    // combination was refused. An unknown flag is only logged, and the run still ends with 0.
    const Case cases[] = {
        {"--headless --fixed-dt 0.02 --frames 5", 0, "quitting after 5 frames"},
        {"--headless --frames 3", 0, "quitting after 3 frames"},
        {"--headless --fixed-dt abc", 2, "--fixed-dt needs seconds"},
        {"--headless --frames 1 --level=3", 1, "cannot start: scene 2 did not load"},  // the level scene, not in this build
        {"--headless --frames 1 --sound-off", 0, "'--sound-off' is no flag of the engine or the game"},
        {"--headless --level=x", 2, "--level needs a level number of 1 or more, not 'x'"},
        {"--headless --level", 2, "--level needs N"},
        {"--headless --levels 1-2", 2, "--levels is for --autoplay"},
        {"--headless --autoplay --levels=4-2", 2, "--levels needs a range A-B"},
        {"--headless --ads=never", 2, "--ads takes test, off or offline, not 'never'"},
        {"--headless --cloud-dir=", 2, "--cloud-dir needs DIR"},
        {"--headless --autoplay=yes", 2, "--autoplay takes no value"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(dir, std::string(c.args) + " --data-dir '" + dir.File("data") + "'", {}, dir.File("assets"));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.log), std::string::npos) << c.args << "\n" << run.err;
        // None of these runs has --drive, so even the refused ones must leave stdout empty and
        // explain themselves on stderr.
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

TEST(DriverProcess, HelpListsEveryFlagAndVersionComesFromTheBuild) {
    gf::test::TempDir dir;
    const GameRun help = RunGame(dir, "--help", {});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    std::string usage;
    for (const std::string& line : help.out) usage += line + "\n";
    // The two spaces put in front and the one behind tie each match to the start of an entry and
    // to its full argument text, so a mention of a flag inside another flag's description does not
    // count.
    for (const char* flag : {"--headless", "--drive", "--fixed-dt SECONDS", "--seed N", "--data-dir DIR", "--window WxH",
                             "--fullscreen", "--screenshot FILE", "--frames N", "--help", "--version", "--level N",
                             "--autoplay", "--levels A-B", "--scene N", "--ads test|off|offline", "--cloud-dir DIR",
                             "--remote-config PATH|URL"})
        EXPECT_NE(usage.find(std::string("  ") + flag + " "), std::string::npos) << flag << "\n" << usage;

    const GameRun version = RunGame(dir, "--version", {});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    // The whole output is compared, so a second line on stdout would fail. GF_VERSION has to be a
    // string literal for the two parts to join.
    EXPECT_EQ(version.out, std::vector<std::string>{"glassfire " GF_VERSION});
}

TEST(DriverProcess, TheManualPageDescribesEveryFlagOfHelp) {
    gf::test::TempDir dir;
    const GameRun help = RunGame(dir, "--help", {});
    std::ifstream file(GF_MAN_PAGE);
    ASSERT_TRUE(file) << GF_MAN_PAGE;
    std::stringstream text;
    text << file.rdbuf();
    std::string page = text.str();
    // The page writes a dash as \- and a flag's entry starts a line of its own.
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
    int flags = 0;
    for (const std::string& line : help.out) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (line.rfind("  --", 0) != 0) continue;
        // Cuts the flag out without its argument: in "  --fixed-dt SECONDS" the next space is at
        // 12, so 10 characters from position 2 give "--fixed-dt".
        const std::string flag = line.substr(2, line.find(' ', 2) - 2);
        ++flags;
        // An entry of its own: a line ".B --flag", ".BI --flag ARG" or ".BR --flag ...".
        EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.B[IR]? " + flag + "[ \n]")))
            << flag << " has no entry in " << GF_MAN_PAGE;
    }
    // Without this, a help text whose layout changed would skip every line and the test would pass
    // having checked nothing.
    EXPECT_GT(flags, 0) << "--help listed no flags";
}

}  // namespace
