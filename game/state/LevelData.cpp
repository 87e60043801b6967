/*
 * Looks up level records by 1-based number, and carries the player's pose between the scene and
 * the record chosen by lvlIndx. Both authoring operations find the player first and the record
 * second, and change nothing unless both exist. Saving updates the record in memory, then rewrites
 * the whole data file from memory, so the file also takes up other changes made to the records in
 * this run.
 */
#include "game/state/LevelData.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/World.h"
#include "game/save/FloatText.h"

namespace glassfire::Vessamar::Core {
namespace {

// A missing world and a missing player end the same way: one warning naming the operation, and
// nullptr.
gf::GameObject* FindPlayer(const char* operation) {
    gf::World* world = gf::World::Current();
    gf::GameObject* player = world ? world->FindWithTag("Player") : nullptr;
    if (!player) gf::log::Warn("LevelData.{}: no object tagged \"Player\"; nothing done", operation);
    return player;
}

std::string Vec3Text(const glm::vec3& v) {
    return fmt::format("[{}, {}, {}]", FloatText(v.x), FloatText(v.y), FloatText(v.z));
}

}  // namespace

void level::Reflect(gf::Fields<level>& f) {
    f.Field("mPos", &level::mPos).Field("mRot", &level::mRot).Field("lvlTime", &level::lvlTime).Field("ammoCount", &level::ammoCount);
}

// Level 1 is index 0, and with 20 records level 20 is index 19. Level 0, the menu, has no record
// and is logged as an error. The pointer goes into the vector, so it must not be kept across a
// change of the vector's size.
const level* LevelData::Record(int levelNumber) const {
    if (levelNumber >= 1 && levelNumber <= int(myTransData.size())) return &myTransData[std::size_t(levelNumber - 1)];
    gf::log::Error("LevelData '{}': there is no record for level {} ({} records)", assetName(), levelNumber,
                   myTransData.size());
    return nullptr;
}

// The writable counterpart of Record, driven by lvlIndx; its error names the operation that was
// asked for.
level* LevelData::AuthoringRecord(const char* operation) {
    if (lvlIndx >= 1 && lvlIndx <= int(myTransData.size())) return &myTransData[std::size_t(lvlIndx - 1)];
    gf::log::Error("LevelData.{}: lvlIndx {} selects no record (there are {}); nothing done", operation, lvlIndx,
                   myTransData.size());
    return nullptr;
}

void LevelData::SavePlayerData() {
    gf::GameObject* player = FindPlayer("SavePlayerData");
    if (!player) return;
    level* record = AuthoringRecord("SavePlayerData");
    if (!record) return;
    record->mPos = player->transform().position();
    record->mRot = player->transform().eulerAngles();
    gf::log::Info("player Data Saved in the level {}", lvlIndx);

    // The designer wants the captured pose in the file, not only in this run's memory.
    if (assetName().empty()) {
        // The pose just captured stays in the record; only the file is left out.
        gf::log::Warn("LevelData: this asset has no name, so no data file to write the records to");
        return;
    }
    const std::string file = gf::paths::Asset("data/" + assetName() + ".json");
    // The text is built in full before the write starts. A failed write does not undo the captured
    // pose.
    const gf::FileResult written = gf::WriteFileAtomically(gf::PosixFileOps(), file, FileText());
    if (written) gf::log::Info("LevelData: level records written to {}", file);
    else gf::log::Error("LevelData: could not write {}: {}; the records are kept in memory", file, written.error);
}

void LevelData::SetPlayerPos() {
    gf::GameObject* player = FindPlayer("SetPlayerPos");
    if (!player) return;
    const level* record = AuthoringRecord("SetPlayerPos");
    if (!record) return;
    player->transform().SetPosition(record->mPos);
    player->transform().SetLocalEulerAngles(record->mRot);
}

// Written by hand to keep one record on each line. A field added to level or LevelData must be
// added here as well as in Reflect, or the next save drops it from the file.
std::string LevelData::FileText() const {
    std::string out;
    auto put = std::back_inserter(out);
    // Doubled braces are fmt's way to write a single one.
    fmt::format_to(put, "{{\n  \"type\": \"{}\",\n  \"fields\": {{\n    \"lvlIndx\": {},\n    \"myTransData\": [",
                   type() ? type()->name : "LevelData", lvlIndx);
    for (std::size_t i = 0; i < myTransData.size(); ++i) {
        const level& r = myTransData[i];
        // The comma goes before every record but the first, so none trails after the last.
        fmt::format_to(put, "{}\n      {{\"mPos\": {}, \"mRot\": {}, \"lvlTime\": {}, \"ammoCount\": {}}}", i ? "," : "",
                       Vec3Text(r.mPos), Vec3Text(r.mRot), r.lvlTime, r.ammoCount);
    }
    // This is plain text, not a format string, so its braces are single. With no records the list
    // closes on the same line, as [].
    out += myTransData.empty() ? "]\n  }\n}\n" : "\n    ]\n  }\n}\n";
    return out;
}

void LevelData::Reflect(gf::TypeBuilder<LevelData>& t) {
    t.Field("lvlIndx", &LevelData::lvlIndx)
        .Field("myTransData", &LevelData::myTransData)
        .Op("SavePlayerData", &LevelData::SavePlayerData)
        .Op("SetPlayerPos", &LevelData::SetPlayerPos);
}

}  // namespace glassfire::Vessamar::Core

namespace glassfire {

// The registered name is the short one, without the namespaces.
void RegisterLevelDataTypes() { gf::Registry::Instance().Add<Vessamar::Core::LevelData>("LevelData"); }

}  // namespace glassfire
