/*
 * Writes log lines to stderr, an optional file and an in-memory history, all held in one state
 * behind one mutex. Readers take a Mark, let code run, then ask Since for what was added; Capture
 * wraps that pair. Marks count lines over the whole run, so they keep their meaning when old
 * history is dropped.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace gf::log {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<LogLine> history;
    std::size_t base = 0;  // index of history[0] in the whole run
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

constexpr std::size_t kHistoryLimit = 100000;

}  // namespace

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The precision bounds the text, since a string_view need not end in a zero byte.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
        // Flushed per line, so lines already written survive a crash of the process.
        std::fflush(s.file);
    }
    if (s.history.size() >= kHistoryLimit) {
        // Keep memory bounded in long runs; marks stay valid as absolute indexes.
        std::size_t drop = kHistoryLimit / 2;
        s.history.erase(s.history.begin(), s.history.begin() + std::ptrdiff_t(drop));
        // Dropping 50000 lines at once keeps the costly erase rare; base grows by the same number.
        s.base += drop;
    }
    s.history.push_back({level, std::string(text)});
}

void SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // When the file cannot be opened, file stays null and Write skips it.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetEcho(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

std::size_t Mark() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.base + s.history.size();
}

std::vector<LogLine> Since(std::size_t mark) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // With base 50000, mark 50010 starts at history[10]; a mark older than base starts at the
    // oldest line still kept.
    std::size_t from = mark < s.base ? 0 : mark - s.base;
    if (from >= s.history.size()) return {};
    return {s.history.begin() + std::ptrdiff_t(from), s.history.end()};
}

void ClearHistory() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Advancing base keeps marks taken before the clear from pointing past lines written after it.
    s.base += s.history.size();
    s.history.clear();
}

Capture::Capture() : start_(Mark()) {}
Capture::~Capture() = default;

std::vector<LogLine> Capture::Lines() const { return Since(start_); }

bool Capture::Contains(std::string_view fragment, LogLevel level) const {
    for (const LogLine& line : Lines())
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Capture::Contains(std::string_view fragment) const {
    for (const LogLine& line : Lines())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace gf::log
