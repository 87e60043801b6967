#pragma once
// What the gun screen shows for one gun and what its action button does with it.
#include <string>

namespace glassfire {

struct Gun;

// The saved progress the rules read.
struct GunProgress {
    bool owned = false;
    bool equipped = false;          // it is the record's selectedGun
    int lastCompletedLevel = 1;     // "lastcompletedlevel", default 1
    int activeLevel = -1;           // UiManager::getActiveLevelNo()
};

// A level gun shows as available when L >= u and A > u ...
bool LevelGunShownAvailable(int unlocksAtLevel, const GunProgress& p);
// ... but is given only when L - 1 >= u and A > u.
bool LevelGunGiven(int unlocksAtLevel, const GunProgress& p);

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
