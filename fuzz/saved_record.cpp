// The saved record's text with the repairs a start makes: any text is read or refused,
// and a mended record written back reads again unchanged and without faults.
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "game/save/SavedRecordRepair.h"
#include "game/save/SavedRecordText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = gf::fuzz::Input(data, size);
    glassfire::SavedRecordRead read = glassfire::ReadSavedRecord(text);
    if (!read.record) return 0;
    glassfire::RepairRecordShape(*read.record);
    glassfire::AppendMissingLevels(*read.record, 24);
    const glassfire::SavedRecordRead again = glassfire::ReadSavedRecord(glassfire::WriteSavedRecord(*read.record));
    if (!again.record || !again.problems.empty() || !(*again.record == *read.record)) std::abort();
    return 0;
}
