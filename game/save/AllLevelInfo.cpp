/*
 * Supplies the starting values of a saved record and lets the engine's field system read and write
 * a record in its stored form. Both directions go through the SavedRecordText functions, so a
 * reflected field and the preferences text share one format.
 */
#include "game/save/AllLevelInfo.h"

#include "game/save/SavedRecordRepair.h"
#include "game/save/SavedRecordText.h"

namespace glassfire {

AllLevelInfo FirstRunRecord() {
    AllLevelInfo record;
    record.musicValue = 1.0f;
    record.sfxValue = 1.0f;
    record.sensitivity = 2.0f;
    record.Adsfrequency = 2;
    record.maplastposition = glm::vec3(0.0f, 11.0f, -7.8f);
    record.UnlockedGuns.assign(std::size_t(kGunSlots), 0);
    record.UnlockedGuns[0] = 1;
    return record;
}

}  // namespace glassfire

namespace gf {

void Codec<glassfire::AllLevelInfo>::Write(const glassfire::AllLevelInfo& record, Json& out, const WriteContext&) {
    out = Json::parse(glassfire::WriteSavedRecord(record));
}

void Codec<glassfire::AllLevelInfo>::Read(glassfire::AllLevelInfo& record, const Json& j, LoadContext& ctx) {
    glassfire::SavedRecordRead read = glassfire::ReadSavedRecordJson(j);
    for (const std::string& problem : read.problems) ctx.Error(problem);
    // Without a record the target keeps its old value; problems with single keys are reported but
    // don't stop the load.
    if (!read.record) return;
    for (const std::string& repair : glassfire::RepairRecordShape(*read.record)) ctx.Error(repair);
    record = std::move(*read.record);
}

}  // namespace gf
