/*
 * Runs the rules behind the gun screen on plain values, without a world or a menu: what a gun's
 * button says and does for a given progress and number of coins, and which gun a step leads to.
 */
#include <gtest/gtest.h>

#include "game/menu/Gun.h"
#include "game/menu/GunRules.h"

namespace glassfire {
namespace {

Gun CoinGun(int price) {
    Gun g;
    g.price = price;
    return g;
}

Gun LevelGun(int level) {
    Gun g;
    g.unlocksatlevel = level;
    return g;
}

GunProgress Progress(bool owned, bool equipped, bool unlockLevelWon = false) {
    return GunProgress{owned, equipped, unlockLevelWon};
}

// Ownership is settled before price, so an owned gun can be equipped with 0 coins. The coins
// change the action but not the label, since LabelsFor is not given them: the label is 500 both
// with 300 coins, when the button leads to the store, and with 500, which is just enough.
TEST(GunRules, LabelsAndActionsByOwnershipAndProgress) {
    const struct {
        const char* what;
        Gun gun;
        GunProgress progress;
        int coins;
        const char* action;
        const char* hint;
        GunAction result;
    } cases[] = {
        {"equipped", CoinGun(500), Progress(true, true), 0, "Equipped", "", GunAction::Nothing},
        {"owned", CoinGun(500), Progress(true, false), 0, "Equip", "", GunAction::Equip},
        {"too dear", CoinGun(500), Progress(false, false), 300, "500", "", GunAction::ToStore},
        {"affordable", CoinGun(500), Progress(false, false), 700, "500", "", GunAction::Acquire},
        {"exact coins", CoinGun(500), Progress(false, false), 500, "500", "", GunAction::Acquire},
        // The label offers exactly what the button does.
        {"level not won", LevelGun(5), Progress(false, false, false), 0, "Unlock", "unlock level 5", GunAction::ToStore},
        {"level won", LevelGun(5), Progress(false, false, true), 0, "Equip", "", GunAction::Acquire},
        {"level gun owned", LevelGun(5), Progress(true, false, true), 0, "Equip", "", GunAction::Equip},
    };
    for (const auto& c : cases) {
        const GunLabels labels = LabelsFor(c.gun, c.progress);
        EXPECT_EQ(labels.action, c.action) << c.what;
        EXPECT_EQ(labels.hint, c.hint) << c.what;
        EXPECT_EQ(ActionFor(c.gun, c.progress, c.coins, c.gun.price), c.result) << c.what;
    }
}

TEST(GunRules, SteppingWrapsAroundTheCatalogue) {
    // A step past the end lands on 0, not on the remainder: 0 + 5 of 3 gives 0, where 5 % 3 is 2.
    // One before the start gives the last index, and an empty catalogue gives 0.
    const struct { int current, step, size, next; } cases[] = {
        {0, -1, 12, 11}, {11, 1, 12, 0}, {3, 1, 12, 4}, {2, -2, 12, 0}, {0, 5, 3, 0}, {4, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteppedGunIndex(c.current, c.step, c.size), c.next) << c.current << " + " << c.step << " of " << c.size;
}

}  // namespace
}  // namespace glassfire
