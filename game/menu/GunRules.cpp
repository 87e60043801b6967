/*
 * Stateless decisions from a gun and its saved progress. LabelsFor and ActionFor both test
 * ownership first and then how the gun is obtained; a change to one's branches needs the same
 * change in the other.
 */
#include "game/menu/GunRules.h"

#include "game/menu/Gun.h"

namespace glassfire {

GunLabels LabelsFor(const Gun& gun, const GunProgress& p) {
    if (p.owned) return {p.equipped ? "Equipped" : "Equip", ""};
    if (gun.unlocksatlevel == 0) return {std::to_string(gun.price), ""};
    if (p.unlockLevelWon) return {"Equip", ""};
    return {"Unlock", "unlock level " + std::to_string(gun.unlocksatlevel)};
}

GunAction ActionFor(const Gun& gun, const GunProgress& p, int coins, int cost) {
    if (p.owned) return p.equipped ? GunAction::Nothing : GunAction::Equip;
    if (gun.unlocksatlevel != 0) return p.unlockLevelWon ? GunAction::Acquire : GunAction::ToStore;
    return coins >= cost ? GunAction::Acquire : GunAction::ToStore;
}

int SteppedGunIndex(int current, int step, int catalogueSize) {
    if (catalogueSize <= 0) return 0;
    // Widened so the sum cannot overflow int. With 5 guns, 4 + 1 gives 0, 0 - 1 gives 4, and 4 + 3
    // also gives 0, as the excess is dropped.
    const long long next = (long long)current + step;
    if (next < 0) return catalogueSize - 1;
    if (next >= catalogueSize) return 0;
    return int(next);
}

}  // namespace glassfire
