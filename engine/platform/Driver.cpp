/*
 * Runs JSON commands against the world and turns each outcome into one JSON answer. Run reads
 * lines, ExecuteLine parses one, and Execute hands it to Dispatch, which picks a built-in command
 * or one from the command table. Failures below Dispatch travel as exceptions, and Execute turns
 * them into error answers, so a bad command does not end the run. Frames advance the world inside
 * Step and Advance, and both stop early once the world wants to quit.
 */
#include "engine/platform/Driver.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/DriverBuiltins.h"
#include "engine/platform/DriverCommands.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

constexpr float kMaxFrameLength = 10.0f;  // seconds; longer frames only make clocks meaningless
constexpr std::size_t kMaxErrorText = 300;  // bytes of an error answer
constexpr int kMaxCommandDepth = 32;       // no command needs deeper JSON

bool Blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

}  // namespace

Driver::Driver(World& world, float frameLength) : world_(world), frameLength_(frameLength) {
    // The negated range also catches NaN. FrameLength uses this value as its default, so it must
    // be in range from the start.
    if (!(frameLength_ > 0.0f && frameLength_ <= kMaxFrameLength)) {
        log::Error("driver: frame length {} s is out of range; using 1/60 s", frameLength_);
        frameLength_ = 1.0f / 60.0f;
    }
}

bool Driver::finished() const { return world_.quitRequested(); }

Json Driver::Execute(const Json& command) {
    Json answer;
    // Stands in for the name in log lines when the command fails before its "op" is read.
    std::string op = "?";
    try {
        if (!command.is_object()) throw DriverError("a command must be a JSON object");
        op = driver::StringParam(command, "op");
        // An object result becomes the answer itself, null becomes an empty object, and anything
        // else is wrapped: 5 answers {"ok":true,"value":5}. "ok" is set afterwards, so it
        // overrides an "ok" in the result.
        Json result = Dispatch(op, command);
        if (result.is_object()) answer = std::move(result);
        else if (!result.is_null()) answer = {{"value", std::move(result)}};
        else answer = Json::object();
        answer["ok"] = true;
    } catch (const DriverError& e) {
        // Errors may quote what the client sent, which can be huge.
        const std::string error = TextPreview(e.what(), kMaxErrorText);
        log::Warn("driver: {}: {}", TextPreview(op), error);
        answer = {{"ok", false}, {"error", error}};
    } catch (const std::exception& e) {
        const std::string error = TextPreview(e.what(), kMaxErrorText);
        log::Error("driver: {} failed inside: {}", TextPreview(op), error);
        answer = {{"ok", false}, {"error", fmt::format("{} failed inside: {}", TextPreview(op), error)}};
    }
    // Clients that pipeline commands match answers by their "id".
    if (command.is_object() && command.contains("id")) answer["id"] = command["id"];
    return answer;
}

std::string Driver::ExecuteLine(std::string_view line) {
    std::string error;
    const std::optional<Json> command = ParseJson(line, error, kMaxCommandDepth);
    if (!command) {
        // Without a parsed command there is no "id" to return, so a client cannot match this
        // answer by it.
        log::Warn("driver: malformed JSON: {}", error);
        return AnswerText({{"ok", false}, {"error", fmt::format("malformed JSON: {}", error)}});
    }
    return AnswerText(Execute(*command));
}

void Driver::Run(std::istream& in, std::FILE* out) {
    std::string line;
    // The quit test comes before the read, so no further line is taken from the input once a
    // command has ended the game.
    while (!finished() && std::getline(in, line)) {
        if (Blank(line)) continue;
        const std::string answer = ExecuteLine(line);
        std::fputs(answer.c_str(), out);
        std::fputc('\n', out);
        // Flushing after each answer lets a client wait for it before it sends the next command.
        if (std::fflush(out) != 0) {
            log::Warn("driver: the answers can no longer be written; ending the run");
            return;
        }
    }
}

Json Driver::Dispatch(const std::string& op, const Json& request) {
    // These names are tested before the table, so a table command of the same name would not be
    // reached. They are not in CommandNames either, which is why "ops" adds them by hand.
    if (op == "step") return Step(request);
    if (op == "advance") return Advance(request);
    if (op == "ops") {
        std::vector<std::string> ops = driver::CommandNames();
        ops.insert(ops.end(), {"advance", "ops", "step"});
        std::sort(ops.begin(), ops.end());
        return {{"ops", ops}};
    }
    if (const DriverCommand* command = FindDriverCommand(op)) return (*command)(world_, request);
    throw DriverError(fmt::format("unknown op '{}'", op));
}

float Driver::FrameLength(const Json& request) const {
    const double dt = driver::NumberParam(request, "dt", frameLength_);
    if (!(dt > 0.0 && dt <= kMaxFrameLength))
        throw DriverError(fmt::format("\"dt\" must be above 0 and at most {} seconds", kMaxFrameLength));
    return float(dt);
}

// "frames" counts what this command ran, while "frame" and "time" are the world's own totals.
Json Driver::Progress(int frames) const {
    Json answer = {{"frames", frames}, {"frame", world_.time().frameCount}, {"time", world_.time().gameClock}};
    if (finished()) answer["quit"] = true;
    return answer;
}

Json Driver::Step(const Json& request) {
    const int frames = driver::IntParam(request, "frames", 1);
    if (frames < 0 || frames > kMaxFramesPerCommand)
        throw DriverError(fmt::format("\"frames\" must be 0 to {}", kMaxFramesPerCommand));
    const float dt = FrameLength(request);
    int ran = 0;
    // A quit in mid-run leaves ran below the requested count, and the answer reports the smaller
    // number. With 0 frames the command only reports.
    while (ran < frames && !finished()) {
        world_.Frame(dt);
        ++ran;
    }
    return Progress(ran);
}

Json Driver::Advance(const Json& request) {
    const double seconds = driver::NumberParam(request, "seconds");
    if (seconds < 0.0) throw DriverError("\"seconds\" must be 0 or more");
    const float dt = FrameLength(request);
    // Refused before any frame runs: at a dt of 0.02 the limit is about 2000 seconds per command.
    if (seconds / dt > kMaxFramesPerCommand)
        throw DriverError(fmt::format("\"seconds\" would take more than {} frames of {} s; advance in parts",
                                      kMaxFramesPerCommand, dt));
    const double target = world_.time().gameClock + seconds;
    // Frame lengths are floats: allow for their rounding so 2.5 s of 0.02 s is 125 frames.
    const double tolerance = seconds * 1e-6 + 1e-9;
    int ran = 0;
    // As a float, 0.02 is slightly low, so 125 such frames add up to about 0.00000006 s short of
    // 2.5. The tolerance there is about 0.0000025, so no 126th frame runs.
    while (!finished() && target - world_.time().gameClock > tolerance) {
        const double before = world_.time().gameClock;
        world_.Frame(dt);
        ++ran;
        // A clock that stands still would never reach the target and the loop would not end. The
        // frames run so far are not undone.
        if (world_.time().gameClock <= before)
            throw DriverError(fmt::format("the game clock stopped (time scale {}) after {} frames; use step",
                                          world_.time().timeScale, ran));
    }
    return Progress(ran);
}

std::string AnswerText(const Json& answer) {
    // OrderedJson keeps the order of insertion, so "ok" and "error" go in first and are skipped in
    // the second pass.
    OrderedJson ordered = OrderedJson::object();
    for (const char* first : {"ok", "error"})
        if (auto it = answer.find(first); it != answer.end()) ordered[first] = *it;
    for (auto it = answer.begin(); it != answer.end(); ++it)
        if (it.key() != "ok" && it.key() != "error") ordered[it.key()] = *it;
    // Log lines and field texts may hold broken UTF-8; the answer must still be one JSON line.
    return ordered.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gf
