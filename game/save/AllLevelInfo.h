#pragma once
// The saved game: one record of all the player's progress and settings, kept by the
// DataManager and stored as one compact JSON text under the preferences key "data"
// (also the cloud copy's text). Fields are in declaration order, which is the order of
// the keys in the stored text.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/FieldCodecs.h"

namespace glassfire {

// One level of the map. Record index i belongs to level number i + 1.
struct Level {
    std::int32_t StarCount = 0;  // best stars earned, 0 to 3
    bool isLevelLocked = false;
    std::int32_t BestScore = 0;  // highest score reached

    bool operator==(const Level&) const = default;
};

// The catalogue holds at most this many guns; UnlockedGuns has one entry per gun.
inline constexpr int kGunSlots = 12;

struct AllLevelInfo {
    std::vector<Level> LevelsData;
    float musicValue = 0.0f;   // music volume handed to the mixer
    float sfxValue = 0.0f;     // effects volume handed to the mixer
    float sensitivity = 0.0f;  // aiming sensitivity
    std::int32_t controlType = 0;  // index of the chosen control layout
    bool RemoveAds = false;
    std::int32_t Adsfrequency = 3;  // written on a new record, read by nobody
    std::int32_t saveVrNo = 0;      // raised by one on every full save; the newer copy wins
    std::int32_t selectedGun = 0;   // catalogue index of the equipped gun
    std::int32_t coins = 0;
    glm::vec3 maplastposition{0.0f};  // where the level-map camera was last
    std::vector<std::int32_t> UnlockedGuns;  // per catalogue index: 1 owned, 0 not

    bool operator==(const AllLevelInfo&) const = default;
};

// A new player's record before its levels are added: the values a first run stores, and
// the ones a stored text takes for a key it lacks. saveVrNo stays 0, so a text that lost
// its counter never passes for a newer copy.
AllLevelInfo FirstRunRecord();

}  // namespace glassfire

namespace gf {

// As a field (DataManager.BigData through the driver) the record reads and writes its
// stored form.
template <>
struct Codec<glassfire::AllLevelInfo> {
    static void Write(const glassfire::AllLevelInfo& record, Json& out, const WriteContext& ctx);
    static void Read(glassfire::AllLevelInfo& record, const Json& j, LoadContext& ctx);
};

}  // namespace gf
