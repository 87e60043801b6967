// Where the game finds its assets: the override, an installed tree beside the executable, the
// source tree; and a clear stop when there are none.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The three candidates are tried in order against real folders: usr/bin has a share/glassfire
// beside it, build/game has none and so falls through to the source tree.
TEST(AssetLookup, OverrideThenInstalledTreeThenSourceTree) {
    gf::test::TempDir dir;
    fs::create_directories(dir.File("usr/bin"));
    fs::create_directories(dir.File("usr/share/glassfire"));
    fs::create_directories(dir.File("build/game"));
    const std::string installed = dir.File("usr/share/glassfire");
    struct Case {
        const char* override;
        std::string exeDir;
        std::string expected;
    };
    // An empty override counts as none, just like a null one: the second row still expects the
    // installed tree. An empty executable folder leaves only the source path, which is returned
    // although the test never creates it.
    const Case cases[] = {
        {"/elsewhere/assets", dir.File("usr/bin"), "/elsewhere/assets"},  // the override holds, found or not
        {"", dir.File("usr/bin/"), installed},                             // SDL's base path ends in '/'
        {nullptr, dir.File("usr/bin"), installed},
        {nullptr, dir.File("build/game"), "/src/assets"},
        {nullptr, "", "/src/assets"},
    };
    // Paths compare element by element, so a doubled '/' makes no difference, but a '..' left in
    // the result would.
    for (const Case& c : cases)
        EXPECT_EQ(fs::path(gf::paths::FindAssetDir(c.override, c.exeDir, "/src/assets")), fs::path(c.expected))
            << (c.override ? c.override : "(none)") << " " << c.exeDir;
}

// The exit code stays -1 unless the command ended by a normal exit.
struct BinaryRun {
    int exitCode = -1;
    std::string err;
};

// Runs through the shell: env goes in front unquoted, so it may be an assignment or an env
// command, while the paths stand in single quotes and must contain none themselves. Only stderr is
// kept, and each run overwrites the file of the one before.
BinaryRun RunBinary(const gf::test::TempDir& dir, const std::string& env, const std::string& binary, const std::string& args) {
    const std::string command = env + " '" + binary + "' " + args + " < /dev/null > /dev/null 2> '" + dir.File("err.txt") + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(dir.File("err.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(AssetLookup, AnInstalledCopyStartsFromItsShareFolderAndMissingAssetsStopIt) {
    gf::test::TempDir dir;
    fs::create_directories(dir.File("root/bin"));
    fs::create_directories(dir.File("root/share"));
    // Copied rather than linked, so that the running program's own folder is root/bin and the
    // lookup beside it leads to root/share/glassfire.
    fs::copy_file(GF_GLASSFIRE_EXE, dir.File("root/bin/glassfire"));
    fs::create_directory_symlink(GF_ASSET_DIR, dir.File("root/share/glassfire"));
    const std::string data = " --data-dir '" + dir.File("data") + "'";

    // A GLASSFIRE_ASSETS set where the tests run would win over the installed tree, so it is
    // removed for this run.
    const BinaryRun installed =
        RunBinary(dir, "env -u GLASSFIRE_ASSETS", dir.File("root/bin/glassfire"), "--headless --fixed-dt 0.02 --frames 3" + data);
    EXPECT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_NE(installed.err.find("assets from " + fs::path(dir.File("root/share/glassfire")).lexically_normal().string()),
              std::string::npos)
        << installed.err;

    // The override is not checked by the lookup, so a folder that does not exist must stop the
    // start with exit code 1 instead of falling back to other assets.
    const BinaryRun missing = RunBinary(dir, "GLASSFIRE_ASSETS='" + dir.File("nowhere") + "'", GF_GLASSFIRE_EXE,
                                  "--headless --frames 3" + data);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no assets at " + dir.File("nowhere") + ": install the game"), std::string::npos)
        << missing.err;
}

}  // namespace
