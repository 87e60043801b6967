// An incoming cloud copy of the saved record: any bytes are taken or refused, never a crash,
// and a copy that is taken is one the game can carry on from.
#include <cstdlib>
#include <limits>

#include "fuzz/FuzzInput.h"
#include "game/services/CloudRecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = gf::fuzz::Input(data, size);
    const glassfire::CloudRecordCheck check = glassfire::CheckCloudRecord(text);
    if (check.record.has_value() == !check.problem.empty()) std::abort();  // taken, or refused with a reason
    if (!check.record) return 0;
    const glassfire::AllLevelInfo& r = *check.record;
    const bool sound = text.size() <= glassfire::kMaxCloudRecordBytes && glassfire::IsValidUtf8(text) && r.saveVrNo >= 0 &&
                       r.saveVrNo < std::numeric_limits<std::int32_t>::max() && r.coins >= 0 &&
                       r.LevelsData.size() <= std::size_t(glassfire::kMaxCloudLevels);
    if (!sound) std::abort();
    return 0;
}
