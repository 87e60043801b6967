#pragma once
// One entry of the gun catalogue (the menu controller's gunsArr). Catalogue index i is
// UnlockedGuns[i] of the saved record, so a catalogue holds at most kGunSlots guns.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace glassfire {

struct Gun {
    std::string name;                // shown on the gun screen
    gf::Ref<gf::GameObject> gun;     // its model on the gun screen's stage; only the shown one is active
    std::int32_t price = 0;          // coins; used when unlocksatlevel is 0
    float accurecy = 0.0f;           // 0..1, fill of the accuracy bar
    float timeRange = 0.0f;          // 0..1, fill of the time-range bar
    std::int32_t unlocksatlevel = 0; // 0: bought with coins; else the level number that gives it free

    static void Reflect(gf::Fields<Gun>& f) {
        f.Field("name", &Gun::name)
            .Field("gun", &Gun::gun)
            .Field("price", &Gun::price)
            .Field("accurecy", &Gun::accurecy)
            .Field("timeRange", &Gun::timeRange)
            .Field("unlocksatlevel", &Gun::unlocksatlevel);
    }
};

}  // namespace glassfire
