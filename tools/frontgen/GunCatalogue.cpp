// The twelve guns of the catalogue, slot i matching the level's gun model i. Coin guns
// have a price; the others come free with a level number (the price is then unused).
// Stats grow with the models: longer barrels and scopes shoot straighter and give more time.
#include "FrontScenes.h"

namespace frontgen {
namespace {

struct GunEntry {
    const char* name;
    int price;           // coins, when unlocksatlevel is 0
    float accuracy;      // 0..1
    float timeRange;     // 0..1
    int unlocksatlevel;  // 0: bought with coins
};

constexpr GunEntry kGuns[12] = {
    {"Scout", 0, 0.35f, 0.30f, 0},          {"Ranger", 1500, 0.45f, 0.35f, 0},  {"Marshal", 0, 0.50f, 0.40f, 5},
    {"Longhorn", 3000, 0.55f, 0.50f, 0},    {"Vulture", 0, 0.58f, 0.48f, 10},  {"Mesa", 5000, 0.62f, 0.55f, 0},
    {"Sidewinder", 0, 0.66f, 0.60f, 15},    {"Thunder", 8000, 0.74f, 0.62f, 0}, {"Rattler", 0, 0.72f, 0.70f, 20},
    {"Outlaw", 12000, 0.80f, 0.76f, 0},     {"Desert Hawk", 16000, 0.86f, 0.84f, 0}, {"Sheriff", 0, 0.95f, 0.92f, 24},
};

}  // namespace

J GunCatalogue() {
    J list = J::array();
    for (int i = 0; i < 12; ++i) {
        const GunEntry& g = kGuns[i];
        list.push_back({{"name", g.name},
                        {"gun", std::string(kGunStagePath) + "/Gun_" + std::to_string(i)},
                        {"price", g.price},
                        {"accurecy", g.accuracy},
                        {"timeRange", g.timeRange},
                        {"unlocksatlevel", g.unlocksatlevel}});
    }
    return list;
}

}  // namespace frontgen
