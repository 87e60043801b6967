#pragma once
// What the gun screen shows for one gun and what its action button does with it: one
// rule for both, so the label never offers what the button then refuses. A level gun is
// earned once the level that unlocks it has been won, and stays earned.
#include <string>

namespace glassfire {

struct Gun;

// The saved progress the rules read for one gun.
struct GunProgress {
    bool owned = false;
    bool equipped = false;        // it is the record's selectedGun
    bool unlockLevelWon = false;  // a level gun's level has been won (it has stars)
};

struct GunLabels {
    std::string action;  // the price, "Equip", "Equipped" or "Unlock"
    std::string hint;    // "" or "unlock level <n>"
};
GunLabels LabelsFor(const Gun& gun, const GunProgress& p);

enum class GunAction {
    Nothing,   // already equipped
    Equip,     // owned, not equipped
    Acquire,   // given by level progress, or bought (coins are then taken)
    ToStore,   // cannot be had yet
};
// coins: the record's balance; cost: the integer on the action label (0 when it is not one).
GunAction ActionFor(const Gun& gun, const GunProgress& p, int coins, int cost);

// Wraps a catalogue index moved by a step: below 0 gives the last index, at or beyond
// the size gives 0. An empty catalogue gives 0.
int SteppedGunIndex(int current, int step, int catalogueSize);

}  // namespace glassfire
