#pragma once
// Mends a saved record that was read from the store before the game uses it.
#include <string>
#include <vector>

#include "game/save/AllLevelInfo.h"

namespace glassfire {

// Shapes the game would index out of range: UnlockedGuns not kGunSlots long (missing
// entries are filled as a new record has them), selectedGun outside it (back to 0).
// Returns what was changed, for the log; empty when the record was in shape.
std::vector<std::string> RepairRecordShape(AllLevelInfo& record);

// Appends level records up to totalLevels (locked, no stars, no score); the first one
// appended is unlocked when the last stored level was won (stars above 0), or when
// there were none. Never removes records. Returns how many were appended.
int AppendMissingLevels(AllLevelInfo& record, int totalLevels);

}  // namespace glassfire
