#pragma once
// The stored text of the saved game, written and read side by side in field order.
// Writing gives exactly one compact JSON object, keys in declaration order. Reading
// accepts any key order, ignores unknown keys, and gives a key that is missing or of the
// wrong kind its first-run value (each such fault is reported).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "game/save/AllLevelInfo.h"

namespace glassfire {

std::string WriteSavedRecord(const AllLevelInfo& record);

struct SavedRecordRead {
    // Empty when the text is no JSON object (nothing of it could be used).
    std::optional<AllLevelInfo> record;
    // What did not read as it should, for the log ("coins: expected an integer").
    std::vector<std::string> problems;
};

SavedRecordRead ReadSavedRecord(std::string_view text);
SavedRecordRead ReadSavedRecordJson(const gf::Json& j);

}  // namespace glassfire
