#pragma once
// A glassfire run under the automation driver, started without a shell: one JSON command
// per line on its stdin, one JSON answer per line from its stdout. Headless unless it is
// asked for a window (which needs an X display).
#include <string>
#include <vector>
#include <sys/types.h>

#include "engine/core/Json.h"

namespace glassfire::test {

class DriverProcess {
public:
    enum class Display { Headless, Window };
    // gameArgs go after the driver's own flags ("--scene", "4").
    DriverProcess(const std::string& binary, const std::string& dataDir, const std::vector<std::string>& gameArgs = {},
                  Display display = Display::Headless);
    ~DriverProcess();  // quits the run (or kills it when it does not answer)
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool running() const { return pid_ > 0; }
    // The answer, or {"ok": false, "error": ...} when the run has gone.
    gf::Json Send(const gf::Json& command);
    void Quit();

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
};

}  // namespace glassfire::test
