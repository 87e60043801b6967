// Each step of a save failing: the file on disk still holds the old preferences or the
// new ones, the failure is logged, and the next flush saves the pending changes.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FilePreferences.h"
#include "tests/platform/FaultyFileOps.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

using test::FaultyFileOps;
using test::FileStep;

enum class OnDisk { Old, New };

struct Fault {
    const char* name;
    void (*inject)(FaultyFileOps&);
    OnDisk expected;
    const char* logged;  // fragment of the logged error; nullptr when the save succeeds
};

const Fault kFaults[] = {
    {"open fails", [](FaultyFileOps& o) { o.failing = FileStep::Open; o.error = EACCES; }, OnDisk::Old,
     "creating"},
    {"write fails", [](FaultyFileOps& o) { o.failing = FileStep::Write; }, OnDisk::Old, "writing"},
    {"short write", [](FaultyFileOps& o) { o.capacity = 10; o.whenFull = 0; }, OnDisk::Old,
     "stopped after 10 of"},
    {"disk full", [](FaultyFileOps& o) { o.capacity = 10; o.whenFull = ENOSPC; }, OnDisk::Old,
     "No space left on device"},
    {"fsync fails", [](FaultyFileOps& o) { o.failing = FileStep::Fsync; }, OnDisk::Old, "syncing"},
    {"close fails", [](FaultyFileOps& o) { o.failing = FileStep::Close; }, OnDisk::Old, "closing"},
    {"rename fails", [](FaultyFileOps& o) { o.failing = FileStep::Rename; o.error = EXDEV; }, OnDisk::Old,
     "renaming over"},
    // The new file is in place but may not survive a power cut, so it is written again.
    {"folder fsync fails", [](FaultyFileOps& o) { o.failing = FileStep::FsyncDir; }, OnDisk::New,
     "syncing folder"},
    {"writes taken a few bytes at a time", [](FaultyFileOps& o) { o.maxChunk = 3; }, OnDisk::New, nullptr},
};

void ExpectOld(const Preferences& p) {
    EXPECT_EQ(p.GetInt("coins"), 100);
    EXPECT_EQ(p.GetString("data"), "old record");
    EXPECT_FALSE(p.HasKey("levelreached"));
}

void ExpectNew(const Preferences& p) {
    EXPECT_EQ(p.GetInt("coins"), 250);
    EXPECT_EQ(p.GetString("data"), std::string(5000, 'n'));
    EXPECT_EQ(p.GetInt("levelreached"), 4);
}

TEST(PreferencesFaults, FailedStepLeavesOldOrNewContentsAndRetries) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        test::TempDir dir;
        const std::string path = dir.File("prefs.json");
        {
            FilePreferences old(path);
            old.SetInt("coins", 100);
            old.SetString("data", "old record");
        }
        FaultyFileOps ops;
        FilePreferences prefs(path, ops);
        fault.inject(ops);
        prefs.SetInt("coins", 250);
        prefs.SetString("data", std::string(5000, 'n'));
        prefs.SetInt("levelreached", 4);

        log::Capture capture;
        prefs.Flush();
        if (fault.logged) {
            EXPECT_TRUE(capture.Contains(fault.logged, LogLevel::Error));
            EXPECT_TRUE(prefs.dirty());
        } else {
            EXPECT_FALSE(capture.Contains("", LogLevel::Error));
            EXPECT_FALSE(prefs.dirty());
        }
        EXPECT_TRUE(dir.Names("prefs.json.tmp").empty());
        ExpectNew(prefs);  // memory keeps the changes whatever the disk did
        {
            log::Capture reading;
            FilePreferences fresh(path);
            EXPECT_FALSE(reading.Contains("", LogLevel::Error));
            fault.expected == OnDisk::Old ? ExpectOld(fresh) : ExpectNew(fresh);
        }

        // Once the disk behaves again the next flush saves what was pending.
        ops = FaultyFileOps();
        prefs.Flush();
        EXPECT_FALSE(prefs.dirty());
        ExpectNew(FilePreferences(path));
    }
}

TEST(PreferencesFaults, RepeatedFailureIsLoggedAgainAtEachPowerOfTenUntilItClears) {
    test::TempDir dir;
    FaultyFileOps ops;
    FilePreferences prefs(dir.File("prefs.json"), ops);
    ops.failing = FileStep::Fsync;
    prefs.SetInt("coins", 1);
    log::Capture capture;
    for (int frame = 0; frame < 60; ++frame) prefs.Flush();
    EXPECT_EQ(ops.calls[FileStep::Fsync], 60);  // every flush tries again
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("has failed 10 times in a row", LogLevel::Error));
    EXPECT_NE(prefs.saveProblem().find("syncing"), std::string::npos);
    ops.failing.reset();
    prefs.Flush();
    EXPECT_TRUE(capture.Contains("saved to " + dir.File("prefs.json") + " again after 60 failed attempts",
                                 LogLevel::Info));
    EXPECT_EQ(prefs.saveProblem(), "");
}

}  // namespace
}  // namespace gf
