#pragma once
// An append-only log of JSON lines: {"ts":<Unix ms>,"seq":<n>,"kind":..,"name":..,"params":{..}}.
// Each line is written and flushed on its own, so a crash loses at most the line being
// written. Past 1 MiB the file is kept as "<name>.previous.jsonl" and a new one starts,
// like the game log. Opened on first use; main thread only.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace glassfire {

class EventLog {
public:
    explicit EventLog(std::string path) : path_(std::move(path)) {}
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // True when the file is open or could be opened now; the first failure is logged.
    bool Open();
    // False when the file cannot be written.
    bool Append(std::string_view kind, std::string_view name, const gf::OrderedJson& params);
    const std::string& path() const { return path_; }

    static constexpr std::uintmax_t kRotateBytes = 1 << 20;

    // The line Append writes, without its newline.
    static std::string Line(std::int64_t unixMs, std::uint64_t seq, std::string_view kind, std::string_view name,
                            const gf::OrderedJson& params);

private:
    void RotateIfFull();

    std::string path_;
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
    std::uint64_t seq_ = 0;  // lines written in this run
    bool reportedFailure_ = false;
};

// The kept copy's name: "analytics.jsonl" -> "analytics.previous.jsonl".
std::string PreviousLogPath(const std::string& path);

// Milliseconds since 1970 UTC.
std::int64_t UnixMillis();

}  // namespace glassfire
