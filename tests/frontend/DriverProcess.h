#pragma once
// A glassfire run under the automation driver, started without a shell: one JSON command
// per line on its stdin, one JSON answer per line from its stdout. Headless unless it is
// asked for a window (which needs an X display).
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/ChildProcess.h"

namespace glassfire::test {

class DriverProcess {
public:
    enum class Display { Headless, Window };
    // gameArgs go after the driver's own flags ("--scene", "4").
    DriverProcess(const std::string& binary, const std::string& dataDir, const std::vector<std::string>& gameArgs = {},
                  Display display = Display::Headless);
    ~DriverProcess() { Quit(); }  // quits the run (or kills it when it does not answer)

    bool running() const { return child_.running(); }
    // The answer, or {"ok": false, "error": ...} when the run has gone.
    gf::Json Send(const gf::Json& command);
    void Quit();

private:
    gf::test::ChildProcess child_;
};

}  // namespace glassfire::test
