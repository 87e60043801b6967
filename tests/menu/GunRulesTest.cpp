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

GunProgress Progress(bool owned, bool equipped, int lastCompleted, int active) {
    return GunProgress{owned, equipped, lastCompleted, active};
}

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
        {"equipped", CoinGun(500), Progress(true, true, 1, 0), 0, "Equipped", "", GunAction::Nothing},
        {"owned", CoinGun(500), Progress(true, false, 1, 0), 0, "Equip", "", GunAction::Equip},
        {"too dear", CoinGun(500), Progress(false, false, 1, 0), 300, "500", "", GunAction::ToStore},
        {"affordable", CoinGun(500), Progress(false, false, 1, 0), 700, "500", "", GunAction::Acquire},
        {"exact coins", CoinGun(500), Progress(false, false, 1, 0), 500, "500", "", GunAction::Acquire},
        // Level gun at 5: won level 5, level 6 current.
        {"level 5 won", LevelGun(5), Progress(false, false, 5, 5), 0, "Unlock", "unlock level 5", GunAction::ToStore},
        {"level 6 won", LevelGun(5), Progress(false, false, 6, 6), 0, "Equip", "", GunAction::Acquire},
        // Replayed level 5 with level 9 current: shown available, not given.
        {"replayed", LevelGun(5), Progress(false, false, 5, 8), 0, "Equip", "", GunAction::ToStore},
        {"nothing locked", LevelGun(5), Progress(false, false, 24, -1), 0, "Unlock", "unlock level 5",
         GunAction::ToStore},
    };
    for (const auto& c : cases) {
        const GunLabels labels = LabelsFor(c.gun, c.progress);
        EXPECT_EQ(labels.action, c.action) << c.what;
        EXPECT_EQ(labels.hint, c.hint) << c.what;
        EXPECT_EQ(ActionFor(c.gun, c.progress, c.coins, c.gun.price), c.result) << c.what;
    }
}

TEST(GunRules, SteppingWrapsAroundTheCatalogue) {
    const struct { int current, step, size, next; } cases[] = {
        {0, -1, 12, 11}, {11, 1, 12, 0}, {3, 1, 12, 4}, {2, -2, 12, 0}, {0, 5, 3, 0}, {4, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteppedGunIndex(c.current, c.step, c.size), c.next) << c.current << " + " << c.step << " of " << c.size;
}

}  // namespace
}  // namespace glassfire
