#pragma once
// One day of the daily-reward calendar: its coins, its gun, and how its cell shows it.
#include <cstdint>
#include <string>

#include "engine/scene/Registry.h"

namespace glassfire {

struct Reward {
    std::string unit;              // unit label in the cell ("Coins")
    std::int32_t CoinReward = 0;   // coins paid; 0: none
    std::string UnvielCoinReward;  // the amount as the cell shows it
    std::int32_t GunReward = 0;    // catalogue index of the gun paid; 0: none
    std::string sprite;            // picture of the cell

    // The log's text form: "100 coins", "gun 3 and 1000 coins".
    std::string Describe() const;

    static void Reflect(gf::Fields<Reward>& f) {
        f.Field("unit", &Reward::unit)
            .Field("CoinReward", &Reward::CoinReward)
            .Field("UnvielCoinReward", &Reward::UnvielCoinReward)
            .Field("GunReward", &Reward::GunReward)
            .Field("sprite", &Reward::sprite);
    }
};

}  // namespace glassfire
