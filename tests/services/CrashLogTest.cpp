// The desktop crash reporter: a caught exception's record, and a run that dies (a fatal
// signal, an uncaught exception) leaving one record that the next start reports once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "game/services/analytics/CrashLog.h"
#include "game/services/analytics/FatalCrashRecord.h"
#include "tests/services/BackendsFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

class CrashLogTest : public ::testing::Test {
protected:
    // Each reporter works on the same files in dir and shares the event log, so making another one
    // stands for the next start of the game.
    std::unique_ptr<CrashLog> NewReporter() {
        return std::make_unique<CrashLog>(events, dir.File("crashes.jsonl"), dir.File("crash-pending.jsonl"));
    }
    // Runs `die` in a child process with the record armed; the child must not end well.
    void DieInChild(const std::function<void()>& die) {
        // The death happens in a forked child; the parent survives to look at the files it left.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Armed in the child only, so the test process keeps its own signal handling.
            ArmFatalCrashRecord(dir.File("crash-pending.jsonl"));
            die();
            // Reached only if die returns. _exit skips the exit handlers copied from the parent,
            // and its status 0 is the one outcome the parent rejects.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child lived on";
    }

    // Must be declared before events, whose initializer calls dir.File; members are initialized in
    // order of declaration.
    gf::test::TempDir dir;
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>(dir.File("analytics.jsonl"));
};

TEST_F(CrashLogTest, ACaughtExceptionIsRecordedWithTheUserAndTheKeys) {
    auto reporter = NewReporter();
    reporter->SetCustomKey("scene", "level");
    reporter->SetUserId("abc123");
    reporter->ReportException("std::out_of_range", "vector index");
    EXPECT_THROW(reporter->SetCustomKey("", "x"), std::invalid_argument);

    const std::vector<gf::Json> crashes = ReadJsonLines(dir.File("crashes.jsonl"));
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]["kind"], "exception");
    EXPECT_EQ(crashes[0]["name"], "std::out_of_range");
    EXPECT_EQ(crashes[0]["params"]["what"], "vector index");
    EXPECT_EQ(crashes[0]["params"]["user"], "abc123");
    EXPECT_EQ(crashes[0]["params"]["keys"]["scene"], "level");
    const std::vector<gf::Json> lines = ReadJsonLines(dir.File("analytics.jsonl"));
    // Only the accepted key and the crash leave a line here: neither the user id nor the refused
    // empty key adds one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "key");
    EXPECT_EQ(lines[1]["kind"], "crash");
    EXPECT_EQ(lines[1]["name"], "std::out_of_range");
}

TEST_F(CrashLogTest, ARunThatDiesLeavesOneRecordThatTheNextStartReportsOnce) {
    struct Case {
        // Used both as the label and as the name expected in the crash record, so it must match
        // what the record writes.
        const char* name;
        std::function<void()> die;
        const char* what;  // nullptr: none
    };
    const Case cases[] = {
        {"SIGSEGV", [] { raise(SIGSEGV); }, nullptr},
        {"SIGFPE", [] { raise(SIGFPE); }, nullptr},
        {"terminate",
         [] {
             // Terminating inside the handler keeps the exception current, so its text can still
             // be read and end up in the record.
             try {
                 throw std::runtime_error("lost in a frame");
             } catch (...) {
                 std::terminate();
             }
         },
         "lost in a frame"},
    };
    for (const Case& c : cases) {
        // Lets each case count from an empty file; removing a file that is not there is no error.
        // analytics.jsonl keeps growing over the cases, which is why only its last line is checked
        // below.
        std::filesystem::remove(dir.File("crashes.jsonl"));
        DieInChild(c.die);
        std::vector<gf::Json> pending = ReadJsonLines(dir.File("crash-pending.jsonl"));
        ASSERT_EQ(pending.size(), 1u) << c.name << ": terminate's abort must not add a second record";

        // Enabling collection is what turns the pending record into a reported crash and removes
        // the pending file.
        NewReporter()->SetCollectionEnabled(true);
        EXPECT_FALSE(std::filesystem::exists(dir.File("crash-pending.jsonl"))) << c.name;
        const std::vector<gf::Json> crashes = ReadJsonLines(dir.File("crashes.jsonl"));
        ASSERT_EQ(crashes.size(), 1u) << c.name;
        EXPECT_EQ(crashes[0]["kind"], "fatal");
        EXPECT_EQ(crashes[0]["name"], c.name);
        if (c.what) {
            EXPECT_EQ(crashes[0]["params"]["what"], c.what);
        }
        EXPECT_EQ(ReadJsonLines(dir.File("analytics.jsonl")).back()["kind"], "crash");

        // A further start finds nothing pending, so the count has to stay at 1.
        NewReporter()->SetCollectionEnabled(true);
        EXPECT_EQ(ReadJsonLines(dir.File("crashes.jsonl")).size(), 1u) << c.name << ": reported once";
    }
}

}  // namespace
}  // namespace glassfire::test
