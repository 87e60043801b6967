// A child process saves in a loop and is killed with SIGKILL at random moments; after
// each kill the file must read back whole and hold at least the last save the child
// reported as completed.
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FilePreferences.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

constexpr int kKills = 200;
constexpr int kMaxKillDelayMicroseconds = 3000;
constexpr int kStartTimeoutMilliseconds = 10000;

// Sized like a saved record and changing length, so a torn write cannot look complete.
std::string Payload(int counter) {
    const std::size_t size = 4000 + std::size_t(counter % 13) * 1000;
    const std::string piece = "c" + std::to_string(counter) + ";";
    std::string text;
    while (text.size() < size) text += piece;
    return text;
}

// The child: counts on from what the file holds and reports every completed save.
[[noreturn]] void SaveForever(const std::string& path, int report) {
    log::SetEcho(false);
    FilePreferences prefs(path);
    for (int counter = prefs.GetInt("counter") + 1;; ++counter) {
        prefs.SetInt("counter", counter);
        prefs.SetString("payload", Payload(counter));
        prefs.Flush();
        if (prefs.dirty()) _exit(2);
        const std::string line = std::to_string(counter) + "\n";
        if (write(report, line.data(), line.size()) != ssize_t(line.size())) _exit(3);
    }
}

class Child {
public:
    explicit Child(const std::string& path) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        close(fds[1]);
        report_ = fds[0];
    }
    ~Child() {
        Kill();
        if (report_ >= 0) close(report_);
    }

    // Waits for the first reported save, so the kill lands inside the save loop.
    bool WaitForFirstSave() {
        while (reported_.find('\n') == std::string::npos) {
            pollfd p{report_, POLLIN, 0};
            if (poll(&p, 1, kStartTimeoutMilliseconds) <= 0 || !ReadSome()) return false;
        }
        return true;
    }

    // SIGKILL, then everything the child reported before it died; -1 if it died otherwise.
    int KillAndLastReported() {
        if (!Kill()) return -1;
        while (ReadSome()) {
        }
        const std::size_t end = reported_.rfind('\n');
        if (end == std::string::npos) return -1;
        const std::size_t start = reported_.rfind('\n', end - 1);
        return std::stoi(reported_.substr(start == std::string::npos ? 0 : start + 1));
    }

private:
    bool Kill() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    bool ReadSome() {
        char buffer[4096];
        const ssize_t n = read(report_, buffer, sizeof buffer);
        if (n > 0) reported_.append(buffer, std::size_t(n));
        return n > 0;
    }

    pid_t pid_ = -1;
    int report_ = -1;
    std::string reported_;
};

TEST(PreferencesKill, KilledSaverAlwaysLeavesAWholeUpToDateFile) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.json");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayMicroseconds);

    int onDisk = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Child child(path);
        ASSERT_TRUE(child.WaitForFirstSave());
        usleep(useconds_t(delay(random)));
        const int lastReported = child.KillAndLastReported();
        ASSERT_GT(lastReported, onDisk);

        log::Capture capture;
        FilePreferences reread(path);
        ASSERT_FALSE(capture.Contains("", LogLevel::Error));
        onDisk = reread.GetInt("counter", -1);
        // The save in flight at the kill may or may not have landed; nothing older may.
        ASSERT_GE(onDisk, lastReported);
        ASSERT_LE(onDisk, lastReported + 1);
        ASSERT_EQ(reread.GetString("payload"), Payload(onDisk));
    }
}

}  // namespace
}  // namespace gf
