/*
 * Appends numbered JSON lines to a file and moves the file aside once it has passed kRotateBytes.
 * Append drives it all: it rotates when its own byte count says so, opens the file if needed, then
 * writes and flushes. Rotation closes the file, so the Open that follows has to start a new one.
 */
#include "game/services/analytics/EventLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace glassfire {

namespace fs = std::filesystem;

// The copy keeps the folder of the original, so the rename stays within one directory.
std::string PreviousLogPath(const std::string& path) {
    const fs::path p(path);
    return (p.parent_path() / (p.stem().string() + ".previous" + p.extension().string())).string();
}

std::int64_t UnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

bool EventLog::Open() {
    if (file_) return true;
    // Catches a log that an earlier run left over the limit, which size_ cannot know yet.
    RotateIfFull();
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        if (!reportedFailure_) gf::log::Error("event log: cannot open {}: {}", path_, std::strerror(errno));
        reportedFailure_ = true;
        return false;
    }
    // Append mode continues an existing file, so the count starts from what is already there.
    std::error_code ec;
    size_ = fs::file_size(path_, ec);
    if (ec) size_ = 0;
    return true;
}

void EventLog::RotateIfFull() {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path_, ec);
    // A missing file sets ec and counts as not full. Exactly 1048576 bytes still stays; one byte
    // more rotates.
    if (ec || size <= kRotateBytes) return;
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    fs::rename(path_, PreviousLogPath(path_), ec);
    if (ec) gf::log::Warn("event log: cannot keep {} as the previous log: {}", path_, ec.message());
}

std::string EventLog::Line(std::int64_t unixMs, std::uint64_t seq, std::string_view kind, std::string_view name,
                           const gf::OrderedJson& params) {
    // The fields come out in the order they are set here. Newlines inside strings are escaped by
    // dump, so a record always fills exactly one line.
    gf::OrderedJson line;
    line["ts"] = unixMs;
    line["seq"] = seq;
    line["kind"] = kind;
    line["name"] = name;
    line["params"] = params.is_null() ? gf::OrderedJson::object() : params;
    // Replace keeps a line from a caller's broken UTF-8 instead of throwing it away.
    return line.dump(-1, ' ', false, gf::OrderedJson::error_handler_t::replace);
}

bool EventLog::Append(std::string_view kind, std::string_view name, const gf::OrderedJson& params) {
    if (size_ > kRotateBytes) RotateIfFull();
    if (!Open()) return false;
    std::string text = Line(UnixMillis(), ++seq_, kind, name, params);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        gf::log::Error("event log: cannot write {}: {}", path_, std::strerror(errno));
        return false;
    }
    size_ += text.size();
    return true;
}

}  // namespace glassfire
