#include "tests/frontend/DriverProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "tests/support/LookContext.h"

extern char** environ;

namespace glassfire::test {

DriverProcess::DriverProcess(const std::string& binary, const std::string& dataDir, const std::vector<std::string>& gameArgs,
                             Display display) {
    signal(SIGPIPE, SIG_IGN);  // a run that dies must fail the test, not end it
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> args = {binary, "--drive", "--seed", "1", "--data-dir", dataDir};
    if (display == Display::Headless) args.insert(args.begin() + 1, "--headless");
    else args.insert(args.end(), {"--window", "1280x720"});
    if (display == Display::Window && gf::test::LookOnGles()) args.push_back("--gles");
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (failed) pid_ = -1;
}

DriverProcess::~DriverProcess() {
    Quit();
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

gf::Json DriverProcess::Send(const gf::Json& command) {
    if (!running()) return {{"ok", false}, {"error", "the run is not going"}};
    const std::string line = command.dump() + "\n";
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t n = write(toChild_, line.data() + sent, line.size() - sent);
        if (n <= 0 && errno != EINTR) return {{"ok", false}, {"error", "the run stopped reading"}};
        if (n > 0) sent += std::size_t(n);
    }
    for (;;) {
        if (std::size_t end = buffered_.find('\n'); end != std::string::npos) {
            const std::string answer = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            gf::Json j = gf::Json::parse(answer, nullptr, false);
            if (j.is_discarded()) return {{"ok", false}, {"error", "not JSON: " + answer}};
            return j;
        }
        char chunk[4096];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n == 0) return {{"ok", false}, {"error", "the run ended"}};
        if (n < 0) {
            if (errno == EINTR) continue;
            return {{"ok", false}, {"error", "cannot read the run's answer"}};
        }
        buffered_.append(chunk, std::size_t(n));
    }
}

void DriverProcess::Quit() {
    if (!running()) return;
    Send({{"op", "quit"}});
    // The run ends after its answer; give it a few seconds to write its files.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        usleep(50000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace glassfire::test
