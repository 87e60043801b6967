#pragma once
// The daily reward's stored moments: ISO 8601 round-trip text with seven fractional
// second digits and the local offset ("2026-12-24T10:00:00.0000000+01:00").
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace glassfire {

using RewardInstant = std::chrono::system_clock::time_point;

// offsetSeconds: the local offset east of UTC at that instant.
std::string FormatRoundTrip(RewardInstant instant, int offsetSeconds);
// The UTC instant of a text in that form ("Z" or an offset, 0 to 7 fractional digits);
// nullopt for anything else.
std::optional<RewardInstant> ParseRoundTrip(std::string_view text);

}  // namespace glassfire
