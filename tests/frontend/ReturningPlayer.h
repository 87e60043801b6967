#pragma once
// A returning player's preferences for a driven run: the consent answered, the first `won`
// levels won with three stars, coins to spend, the controls on the chosen hand.
#include <fstream>

#include "engine/core/Json.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {

inline void WritePlayer(const gf::test::TempDir& data, int won, int controlType = 0) {
    gf::Json levels = gf::Json::array();
    for (int n = 0; n < 96; ++n)
        levels.push_back({{"StarCount", n < won ? 3 : 0}, {"isLevelLocked", n > won}, {"BestScore", n < won ? 4000 : 0}});
    const gf::Json record = {{"LevelsData", levels}, {"musicValue", 0}, {"sfxValue", 0}, {"sensitivity", 2},
                             {"controlType", controlType}, {"coins", 2450}, {"saveVrNo", 1}, {"selectedGun", 0},
                             {"UnlockedGuns", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
    std::ofstream(data.File("prefs.json")) << gf::Json{
        {"format", 1},
        {"ints", {{"initialize", 1}, {"FirstVisit", 1}, {"levelreached", won}, {"campanIndex", 1 + won / 12}}},
        {"strings", {{"data", record.dump()}}}}.dump();
}

}  // namespace glassfire::test
