#include "game/save/AllLevelInfo.h"

#include "game/save/SavedRecordRepair.h"
#include "game/save/SavedRecordText.h"

namespace gf {

Json Codec<glassfire::AllLevelInfo>::Write(const glassfire::AllLevelInfo& record, const WriteContext&) {
    return Json::parse(glassfire::WriteSavedRecord(record));
}

void Codec<glassfire::AllLevelInfo>::Read(glassfire::AllLevelInfo& record, const Json& j, LoadContext& ctx) {
    glassfire::SavedRecordRead read = glassfire::ReadSavedRecordJson(j);
    for (const std::string& problem : read.problems) ctx.Error(problem);
    if (!read.record) return;
    for (const std::string& repair : glassfire::RepairRecordShape(*read.record)) ctx.Error(repair);
    record = std::move(*read.record);
}

}  // namespace gf
