/*
 * Builds the command line of a driven run and talks to its child process in lockstep: one line
 * written, one line read back. Failures on the way come back as JSON answers with "ok" false, so
 * callers check a single shape.
 */
#include "tests/frontend/DriverProcess.h"

#include "tests/support/LookContext.h"

namespace glassfire::test {
namespace {

std::vector<std::string> RunArgs(const std::string& binary, const std::string& dataDir,
                                 const std::vector<std::string>& gameArgs, DriverProcess::Display display) {
    std::vector<std::string> args = {binary, "--drive", "--seed", "1", "--data-dir", dataDir};
    // Goes right after the binary, ahead of the driver's flags.
    if (display == DriverProcess::Display::Headless) args.insert(args.begin() + 1, "--headless");
    else args.insert(args.end(), {"--window", "1280x720"});
    if (display == DriverProcess::Display::Window && gf::test::LookOnGles()) args.push_back("--gles");
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    return args;
}

}  // namespace

DriverProcess::DriverProcess(const std::string& binary, const std::string& dataDir, const std::vector<std::string>& gameArgs,
                             Display display)
    : child_(RunArgs(binary, dataDir, gameArgs, display), gf::test::ChildProcess::Errors::Hidden) {}

gf::Json DriverProcess::Send(const gf::Json& command) {
    if (!running()) return {{"ok", false}, {"error", "the run is not going"}};
    if (!child_.Write(command.dump() + "\n")) return {{"ok", false}, {"error", "the run stopped reading"}};
    const std::optional<std::string> answer = child_.ReadLine();
    if (!answer) return {{"ok", false}, {"error", "the run ended"}};
    // With exceptions turned off, a bad line yields a discarded value, which becomes an error
    // answer quoting that line.
    gf::Json j = gf::Json::parse(*answer, nullptr, false);
    if (j.is_discarded()) return {{"ok", false}, {"error", "not JSON: " + *answer}};
    return j;
}

// Does nothing once the run has ended, so an explicit call followed by the destructor's is fine.
void DriverProcess::Quit() {
    if (!running()) return;
    Send({{"op", "quit"}});
    // The run ends after its answer; give it a few seconds to write its files.
    if (!child_.WaitForExit(5.0)) child_.Kill();
}

}  // namespace glassfire::test
