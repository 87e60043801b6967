#pragma once
// Engine log: info, warning and error lines to stderr and to a log file.
// Tests capture lines through a sink; the driver reads them back by mark.
#include <cstddef>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void Write(LogLevel level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Opens (appending) the log file; an empty path closes it.
void SetFile(const std::string& path);
// Silences stderr output (the drive mode keeps stdout clean, tests stay quiet).
void SetEcho(bool toStderr);

// Every line written is kept in memory; a mark is an index into that history.
std::size_t Mark();
std::vector<LogLine> Since(std::size_t mark);
// Drops the kept history (tests call it between cases).
void ClearHistory();

// Test probe: collects the lines written while it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment, LogLevel level) const;
    bool Contains(std::string_view fragment) const;

private:
    std::size_t start_;
};

const char* LevelName(LogLevel level);

}  // namespace log
}  // namespace gf
