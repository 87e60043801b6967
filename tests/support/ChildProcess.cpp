/*
 * Starts a program with two pipes in place of its stdin and stdout, then lets the test write text,
 * read lines and end it. The constructor hands one end of each pipe to the child and keeps the
 * others. A value of -1 marks a closed descriptor or no running child, and the methods test for
 * it, so a failed start leaves an object whose calls fail quietly. The child's exit is noticed
 * only in WaitForExit and Kill, which reap it and reset the pid.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace gf::test {

ChildProcess::ChildProcess(std::vector<std::string> argv, Errors errors) {
    signal(SIGPIPE, SIG_IGN);  // a child that dies must fail the test, not end it
    int in[2], out[2];
    if (argv.empty() || pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (errors == Errors::Hidden) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // These run in the child after the dup2 actions. If it kept in[1], it would hold its own stdin
    // open and never see the end of input.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends; holding out[1] would keep ReadLine from ever seeing the
    // end of output.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

ChildProcess::~ChildProcess() {
    // Closing the input first lets a child that reads to the end finish by itself.
    CloseInput();
    if (!WaitForExit(5.0)) Kill();
    if (fromChild_ >= 0) close(fromChild_);
}

bool ChildProcess::Write(const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = toChild_ >= 0 ? write(toChild_, text.data() + sent, text.size() - sent) : -1;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += std::size_t(n);
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        // One read may bring several lines or part of one: "ab\ncd" returns "ab" and keeps "cd"
        // for the next call.
        if (std::size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t n = fromChild_ >= 0 ? read(fromChild_, chunk, sizeof chunk) : 0;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, std::size_t(n));
    }
}

void ChildProcess::CloseInput() {
    if (toChild_ >= 0) close(toChild_);
    toChild_ = -1;
}

bool ChildProcess::WaitForExit(double seconds) {
    for (double waited = 0.0; running(); waited += 0.05) {
        // Polling comes before the time check, so a child that has already ended is found even
        // with 0 seconds.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
        else if (waited >= seconds) return false;
        else usleep(50000);
    }
    return true;
}

void ChildProcess::Signal(int signal) {
    // The check matters: kill with a pid of -1 would signal every process it may.
    if (running()) kill(pid_, signal);
}

void ChildProcess::Kill() {
    if (!running()) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace gf::test
