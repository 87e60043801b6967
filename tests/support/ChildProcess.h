#pragma once
// A program the test starts without a shell, its stdin and stdout on pipes to the test.
// Going out of scope closes its input and waits a few seconds for it to end, then kills it.
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace gf::test {

class ChildProcess {
public:
    enum class Errors { Shown, Hidden };  // its stderr: the test's, or /dev/null
    // argv[0] without a slash is looked up on PATH.
    explicit ChildProcess(std::vector<std::string> argv, Errors errors = Errors::Shown);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    // False when it stopped reading.
    bool Write(const std::string& text);
    // Its next line of output, without the newline; nullopt once its output ended or failed.
    std::optional<std::string> ReadLine();
    void CloseInput();
    // True once it ended within `seconds`.
    bool WaitForExit(double seconds);
    void Signal(int signal);
    void Kill();

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
};

}  // namespace gf::test
