#pragma once
// The automation driver: JSON commands in, one JSON answer each. Frames run only when a
// command asks ("step", "advance"), so a driven run repeats exactly. Every other command
// comes from the command table (DriverCommands.h). The protocol is docs/automation.md.
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

#include "engine/core/JsonFwd.h"

namespace gf {

class World;

// One command runs at most this many frames, so a typo cannot hang a script for ever.
inline constexpr int kMaxFramesPerCommand = 100000;

class Driver {
public:
    // frameLength: seconds of one frame when "step" or "advance" gives no "dt".
    Driver(World& world, float frameLength);

    // Answers one command: {"ok":true,...} or {"ok":false,"error":"..."}. Never throws.
    Json Execute(const Json& command);
    // One line of the protocol: the command's text in, the answer's text out ("ok" first,
    // no newline). Malformed JSON is answered like any other error.
    std::string ExecuteLine(std::string_view line);
    // Answers each line of `in` on `out` until the end of input, until the game quits, or
    // until `out` fails. Blank lines are skipped without an answer.
    void Run(std::istream& in, std::FILE* out);
    // The game asked to quit (the "quit" command, or the game itself).
    bool finished() const;

    float frameLength() const { return frameLength_; }

private:
    Json Dispatch(const std::string& op, const Json& request);
    Json Step(const Json& request);
    Json Advance(const Json& request);
    Json Progress(int frames) const;
    float FrameLength(const Json& request) const;

    World& world_;
    float frameLength_;
};

// The text of an answer on one line: "ok" first, then "error", then the rest.
std::string AnswerText(const Json& answer);

}  // namespace gf
