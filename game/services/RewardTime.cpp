/*
 * Writes an instant as local date and time with seven fractional digits and a UTC offset, and
 * reads such text back. Seven digits are steps of 100 ns, so a finer part of the instant is
 * dropped when it is written. Reading also accepts a missing or shorter fraction and a Z for the
 * offset, and answers nullopt for anything malformed or out of range.
 */
#include "game/services/RewardTime.h"

#include <charconv>

#include <fmt/format.h>

namespace glassfire {
namespace {

using namespace std::chrono;

// The length is tested first, so a position past the end gives false instead of a bad read. On
// failure out may hold a partial number.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string FormatRoundTrip(RewardInstant instant, int offsetSeconds) {
    const auto local = time_point_cast<duration<long long, std::ratio<1, 10000000>>>(instant) + seconds(offsetSeconds);
    // Rounds down, not towards zero, so one second before 1970 falls on the previous day at
    // 23:59:59 and the time of day is never negative.
    const auto day = floor<days>(local);
    const year_month_day date{sys_days(day)};
    const hh_mm_ss clock{local - day};
    // The sign is printed separately, so the divisions need a positive number: -12600 becomes
    // 12600, giving 3 hours and 210 % 60 = 30 minutes, written "-03:30".
    const int offset = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count(), offsetSeconds < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
}

std::optional<RewardInstant> ParseRoundTrip(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length test must come before the single characters are indexed.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) ||
        text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    std::size_t at = 19;
    long long ticks = 0;  // 100 ns
    if (at < text.size() && text[at] == '.') {
        std::size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            if (digits >= 7) return std::nullopt;
            ticks = ticks * 10 + (text[at] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Pads to seven digits: ".25" gives 25 after two digits, and five more steps make it
        // 2500000 ticks, a quarter of a second.
        for (; digits < 7; ++digits) ticks *= 10;
    }
    int offset = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else {
        int oh, om;
        if (at >= text.size() || (text[at] != '+' && text[at] != '-') || !Digits(text, at + 1, 2, oh) ||
            at + 3 >= text.size() || text[at + 3] != ':' || !Digits(text, at + 4, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        // "-03:30" gives -(10800 + 1800) = -12600, the value FormatRoundTrip started from.
        offset = (text[at] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
        at += 6;
    }
    const year_month_day date{year(y), month(unsigned(mo)), day(unsigned(d))};
    // Text left over after the offset is refused, and so are dates such as 30 February, hour 24
    // and second 60.
    if (at != text.size() || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    // The offset is subtracted to get back to UTC: 10:00 at +02:00 is 08:00.
    return time_point_cast<system_clock::duration>(local - seconds(offset) + duration<long long, std::ratio<1, 10000000>>(ticks));
}

}  // namespace glassfire
