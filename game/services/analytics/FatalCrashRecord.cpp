/*
 * Records how a run died and reads that back in a later one. ArmFatalCrashRecord copies the path
 * into a global buffer and installs OnFatalSignal and OnTerminate. Either of them builds one line
 * in a RecordBuffer on the stack, appends it with WriteRecord and hands over to the handler that
 * was there before. TakeFatalCrashRecords parses the lines and removes the file.
 */
#include "game/services/analytics/FatalCrashRecord.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace glassfire {
namespace {

struct FatalSignal {
    int number;
    const char* name;
};
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};
constexpr int kSignalCount = int(sizeof(kFatalSignals) / sizeof(kFatalSignals[0]));

// Written before the handlers are armed, read only by them.
char g_recordPath[4096];
// Indexed like kFatalSignals: entry i is what handled that signal before us.
struct sigaction g_previous[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
bool g_armed = false;

// A tiny writer that needs no allocation, for use inside a signal handler.
struct RecordBuffer {
    char text[512];
    std::size_t size = 0;

    // Text past 511 bytes is dropped. No zero byte is added; size alone marks the end.
    void Add(const char* s) {
        while (*s && size + 1 < sizeof(text)) text[size++] = *s++;
    }
    // Negating in unsigned arithmetic also works for the lowest long long, whose positive value
    // would not fit. Digits come out last first: 139 is stored as 9, 3, 1 and copied backwards.
    void AddNumber(long long n) {
        char digits[24];
        int count = 0;
        const bool negative = n < 0;
        unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
        do {
            digits[count++] = char('0' + u % 10);
            u /= 10;
        } while (u && count < 24);
        if (negative) Add("-");
        while (count > 0 && size + 1 < sizeof(text)) text[size++] = digits[--count];
    }
};

void WriteRecord(const RecordBuffer& record) {
    const int fd = open(g_recordPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < record.size) {
        // write may take only part of the bytes, so the loop sends the rest; an error ends it.
        const ssize_t n = write(fd, record.text + done, record.size - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    close(fd);
}

// Begins with a comma, so another field must stand before it. A clock of 5 s and 250000000 ns
// gives 5000 + 250 = 5250.
void AddTime(RecordBuffer& record) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    record.Add(",\"ts\":");
    record.AddNumber(static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

void OnFatalSignal(int number) {
    int index = 0;
    while (index < kSignalCount && kFatalSignals[index].number != number) ++index;
    RecordBuffer record;
    record.Add("{\"kind\":\"fatal\",\"name\":\"");
    record.Add(index < kSignalCount ? kFatalSignals[index].name : "signal");
    record.Add("\",\"signal\":");
    record.AddNumber(number);
    AddTime(record);
    record.Add("}\n");
    WriteRecord(record);
    // Die as we would have: the handler before ours (or the default) takes the signal.
    if (index < kSignalCount) sigaction(number, &g_previous[index], nullptr);
    else signal(number, SIG_DFL);
    // The signal is blocked while its handler runs, so this one is delivered on return, to the
    // handler just put back.
    raise(number);
}

// This is an ordinary call, not a signal handler, so it can use strings and gf::Json. The dump
// escapes quotes and newlines in the exception's text, which keeps the record on one line.
void OnTerminate() {
    std::string what = "no exception";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
            what = "an exception of unknown type";
        }
    }
    gf::Json line = {{"kind", "fatal"}, {"name", "terminate"}, {"what", what}};
    const std::string text = line.dump(-1, ' ', false, gf::Json::error_handler_t::replace);
    RecordBuffer record;
    record.Add(text.substr(0, text.size() - 1).c_str());  // without the closing brace
    AddTime(record);
    record.Add("}\n");
    WriteRecord(record);
    // abort() raises SIGABRT: that one must not be recorded a second time.
    for (int i = 0; i < kSignalCount; ++i)
        if (kFatalSignals[i].number == SIGABRT) sigaction(SIGABRT, &g_previous[i], nullptr);
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

}  // namespace

void ArmFatalCrashRecord(const std::string& path) {
    if (path.size() >= sizeof(g_recordPath)) {
        gf::log::Error("crash reporter: the path {} is too long; fatal crashes are not recorded", path);
        return;
    }
    std::memcpy(g_recordPath, path.c_str(), path.size() + 1);
    // Installing twice would save our own handlers as the previous ones, and each would then hand
    // the death back to itself.
    if (g_armed) return;
    g_armed = true;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action{};
        action.sa_handler = &OnFatalSignal;
        sigemptyset(&action.sa_mask);
        // The default action is back as soon as the handler is entered, so a fault inside it ends
        // the process instead of looping.
        action.sa_flags = SA_RESETHAND;
        sigaction(kFatalSignals[i].number, &action, &g_previous[i]);
    }
    g_previousTerminate = std::set_terminate(&OnTerminate);
}

std::vector<gf::Json> TakeFatalCrashRecords(const std::string& path) {
    std::vector<gf::Json> records;
    std::ifstream in(path);
    if (!in) return records;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With false as the last argument, broken text gives a discarded value instead of an
        // exception.
        gf::Json record = gf::Json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            gf::log::Warn("crash reporter: {} holds a line that is not a crash record; skipped", path);
            continue;
        }
        records.push_back(std::move(record));
    }
    in.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // While the file stays, the next call reads the same records again.
    if (ec) gf::log::Warn("crash reporter: cannot remove {}: {}", path, ec.message());
    return records;
}

}  // namespace glassfire
