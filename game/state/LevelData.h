#pragma once
// The per-level layout records: where the player stands and faces, the time limit and
// the ammunition of every level, read from assets/data/LevelData.json. Record of level n
// is myTransData[n - 1]. Two authoring operations capture the player's pose into the
// record of level `lvlIndx` (and write the file back) or put the player there.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"
#include "engine/scene/Registry.h"

namespace glassfire::Vessamar::Core {

struct level {
    glm::vec3 mPos{0.0f};          // world position
    glm::vec3 mRot{0.0f};          // Euler angles (x, y, z), degrees
    std::int32_t lvlTime = 30;     // seconds; 0 or less gives the timer 300 s
    std::int32_t ammoCount = 30;   // at the start and at each revive

    static void Reflect(gf::Fields<level>& f);
};

class LevelData : public gf::Asset {
public:
    std::int32_t lvlIndx = 1;  // level number (1-based) the authoring operations act on
    std::vector<level> myTransData;

    // The record of level number n (1-based); nullptr (logged) when there is none.
    const level* Record(int levelNumber) const;

    // Player (the object tagged "Player") pose into the record of level lvlIndx, then
    // the whole asset back to its data file. No player: nothing happens.
    void SavePlayerData();
    // Player to the pose stored for level lvlIndx (world position, local angles).
    void SetPlayerPos();

    // The data file's text: pretty JSON, one record per line.
    std::string FileText() const;

    static void Reflect(gf::TypeBuilder<LevelData>& t);

private:
    level* AuthoringRecord(const char* operation);
};

}  // namespace glassfire::Vessamar::Core

namespace glassfire {

// The layout record type. Safe to call twice.
void RegisterLevelDataTypes();

}  // namespace glassfire
