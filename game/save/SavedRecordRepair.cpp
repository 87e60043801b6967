/*
 * Brings a record that was read successfully into the shape the game indexes by. The two steps are
 * independent: one fixes the gun list and the selection and describes each change, the other adds
 * the level records the current level count calls for.
 */
#include "game/save/SavedRecordRepair.h"

#include <fmt/format.h>

namespace glassfire {

std::vector<std::string> RepairRecordShape(AllLevelInfo& record) {
    std::vector<std::string> repairs;
    const std::size_t guns = record.UnlockedGuns.size();
    if (guns != std::size_t(kGunSlots)) {
        repairs.push_back(fmt::format("UnlockedGuns has {} entries, not {}; {}", guns, kGunSlots,
                                      guns < std::size_t(kGunSlots) ? "the missing ones are filled as on a first run"
                                                                    : "the entries past the last gun are dropped"));
        // Entries already there survive: 9 become 12 with three zeros added, 14 lose the last two.
        record.UnlockedGuns.resize(std::size_t(kGunSlots), 0);
        if (guns == 0) record.UnlockedGuns[0] = 1;  // the first gun is always owned
    }
    if (record.selectedGun < 0 || record.selectedGun >= kGunSlots) {
        repairs.push_back(fmt::format("selectedGun {} is no gun of the catalogue (0 to {}); the first gun is equipped",
                                      record.selectedGun, kGunSlots - 1));
        record.selectedGun = 0;
    }
    return repairs;
}

int AppendMissingLevels(AllLevelInfo& record, int totalLevels) {
    const int stored = int(record.LevelsData.size());
    if (totalLevels <= stored) return 0;
    // The player who won the last stored level would have had the next one opened.
    const bool openFirst = stored == 0 || record.LevelsData.back().StarCount > 0;
    // With 10 stored levels, the last one won, and totalLevels 12, index 10 is added open and
    // index 11 locked.
    for (int i = stored; i < totalLevels; ++i) {
        Level added;
        added.isLevelLocked = !(i == stored && openFirst);
        record.LevelsData.push_back(added);
    }
    return totalLevels - stored;
}

}  // namespace glassfire
