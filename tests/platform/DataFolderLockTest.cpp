// Two copies of the game on one data folder: the second is turned away with its own exit
// code while the first saves, and killing the first mid-save leaves a whole file and a
// folder the next start can take.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/FilePreferences.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kRounds = 12;
constexpr int kStartTimeoutMilliseconds = 20000;

// One driven copy of the game with pipes on stdin and stdout (drained all the time, so
// the game never waits on its answers); stderr goes to `errFile`.
class Game {
public:
    Game(const std::string& dataDir, const std::string& errFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], err}) close(fd);
            execl(GF_GLASSFIRE_EXE, GF_GLASSFIRE_EXE, "--headless", "--drive", "--data-dir", dataDir.c_str(), nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        drain_ = std::thread([this, fd = out[0]] { Drain(fd); });
    }
    ~Game() {
        if (pid_ > 0) Kill();
        if (in_ >= 0) close(in_);
        drain_.join();
    }

    // A failed write (the game is gone) is no matter here.
    void Send(const std::string& line) {
        const std::string text = line + "\n";
        (void)!write(in_, text.data(), text.size());
    }
    // Whether an answer line came within the start-up time.
    bool Answered() {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::milliseconds(kStartTimeoutMilliseconds),
                                 [&] { return answers_ > 0 || ended_; }) &&
               answers_ > 0;
    }
    // The exit code, or minus the signal.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    int Kill() {
        kill(pid_, SIGKILL);
        return Wait();
    }

private:
    void Drain(int fd) {
        char chunk[4096];
        for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
            std::lock_guard lock(mutex_);
            answers_ += int(std::count(chunk, chunk + n, '\n'));
            arrived_.notify_all();
        }
        close(fd);
        std::lock_guard lock(mutex_);
        ended_ = true;
        arrived_.notify_all();
    }

    pid_t pid_ = -1;
    int in_ = -1;
    std::thread drain_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    int answers_ = 0;
    bool ended_ = false;
};

// Sized like a saved record and changing, so a torn write cannot look complete.
std::string Payload(int counter) { return std::string(3000 + std::size_t(counter % 7) * 500, char('a' + counter % 26)); }

// The payload first, then the counter: a kill between them leaves the next payload.
std::string SetCounter(int counter) {
    return gf::Json({{"op", "setpref"}, {"key", "payload"}, {"value", Payload(counter)}}).dump() + "\n" +
           gf::Json({{"op", "setpref"}, {"key", "counter"}, {"value", counter}}).dump();
}

TEST(DataFolderLock, ASecondCopyIsTurnedAwayAndAKilledFirstLeavesAWholeFile) {
    std::signal(SIGPIPE, SIG_IGN);  // the sender may still write when the game is killed
    gf::test::TempDir dir;
    const std::string data = dir.File("data");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 20000);

    int counter = 0, lastOnDisk = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Game first(data, dir.File("first.err"));
        first.Send(R"({"op":"scene"})");
        ASSERT_TRUE(first.Answered()) << "the first copy did not start";

        // Saves go on while the second copy is turned away, and until the kill.
        const int from = counter;
        counter += 40;
        std::thread saves([&first, from] {
            for (int i = from + 1; i <= from + 40; ++i) first.Send(SetCounter(i));
        });
        Game second(data, dir.File("second.err"));
        EXPECT_EQ(second.Wait(), gf::kExitDataFolderInUse);
        usleep(useconds_t(delay(random)));
        EXPECT_EQ(first.Kill(), -SIGKILL);
        saves.join();

        gf::log::Capture capture;
        gf::FilePreferences reread(data + "/prefs.json");
        EXPECT_FALSE(capture.Contains("", gf::LogLevel::Error));
        const int onDisk = reread.GetInt("counter");
        EXPECT_LE(onDisk, counter);
        const std::string payload = reread.GetString("payload");
        // Never older than what an earlier round left; the payload is one whole value sent.
        EXPECT_GE(onDisk, lastOnDisk);
        lastOnDisk = onDisk;
        bool whole = payload.empty() && onDisk == 0;
        for (int k = 1; k <= counter && !whole; ++k) whole = payload == Payload(k);
        EXPECT_TRUE(whole) << payload.size() << " bytes";
    }
    std::ifstream err(dir.File("second.err"));
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("is in use by another running copy"), std::string::npos) << text;

    // The lock died with the killed copy: the next start takes the folder.
    Game next(data, dir.File("next.err"));
    next.Send(R"({"op":"quit"})");
    EXPECT_TRUE(next.Answered());
    EXPECT_EQ(next.Wait(), 0);
}

}  // namespace
