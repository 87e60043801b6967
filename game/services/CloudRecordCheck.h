#pragma once
// The check a cloud copy of the saved record passes before it may replace the live one:
// the copy comes from outside the game (another device, a hand-edited folder), so it is
// taken only when it is at most kMaxCloudRecordBytes of valid UTF-8, reads as a record
// without faults, and holds values the game can carry on from.
#include <optional>
#include <string>
#include <string_view>

#include "game/save/AllLevelInfo.h"

namespace glassfire {

inline constexpr std::size_t kMaxCloudRecordBytes = 1 << 20;
inline constexpr int kMaxCloudLevels = 1000;
inline constexpr int kMaxCloudNesting = 16;  // the record itself nests 3 deep

struct CloudRecordCheck {
    std::optional<AllLevelInfo> record;  // empty when refused
    std::string problem;                 // why it was refused, for the log
};

CloudRecordCheck CheckCloudRecord(std::string_view text);

bool IsValidUtf8(std::string_view text);

}  // namespace glassfire
