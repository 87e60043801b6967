/*
 * Holds the live saved record and moves it between memory and the preferences store. On creation
 * the surviving instance loads the stored text, mends it or falls back to a new record, and backs
 * up a text it can't use as it stands. The other operations change BigData in memory, and a change
 * lasts beyond the session once a save writes the whole record out. The counter saveVrNo decides
 * between two copies in ReplaceIfNewer, so which save path raises it matters. Level numbers start
 * at 1 and record indexes at 0; both are passed as plain int.
 */
#include "game/save/DataManager.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/save/SavedRecordBackups.h"
#include "game/save/SavedRecordRepair.h"
#include "game/save/SavedRecordText.h"

namespace glassfire {
namespace {

constexpr const char* kInitializeKey = "initialize";
constexpr const char* kDataKey = "data";
constexpr const char* kLastCompletedKey = "lastcompletedlevel";
constexpr double kTestModeDelay = 2.0;  // seconds of game clock before ontest runs

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
    return out;
}

// Writes the record without touching saveVrNo, which the paths that must not look like a newer
// copy rely on.
void StoreText(const AllLevelInfo& record) {
    gf::Preferences::Instance().SetString(kDataKey, WriteSavedRecord(record));
}

}  // namespace

gf::Ref<DataManager> DataManager::instance;

void DataManager::OnCreate() {
    // A later copy leaves here before LoadData, so it neither reads nor overwrites the stored
    // record.
    if (!gf::KeepAcrossLoads(*this, instance)) return;
    LoadData();
}

void DataManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live store, hence the
    // comparison.
    if (instance.get() == this) instance.reset();
}

// ---- loading

void DataManager::LoadData() {
    gf::Preferences& prefs = gf::Preferences::Instance();
    const int initialize = prefs.GetInt(kInitializeKey, 0);
    const std::string text = prefs.GetString(kDataKey);
    if (text.empty()) {
        // No text and no marker is an ordinary first run; a marker without text means a record
        // once existed, so that is logged as an error.
        if (initialize != 0)
            gf::log::Error("saved record: \"initialize\" is set but \"data\" is missing or empty; starting from a new record");
        BuildFirstRunRecord();
        return;
    }
    // A stored record is never replaced by a new one, whatever the marker says.
    if (initialize != 1) {
        gf::log::Warn("saved record: \"initialize\" reads {} but \"data\" holds a saved text; the saved text is used",
                      initialize);
        prefs.SetInt(kInitializeKey, 1);
    }
    SavedRecordRead read = ReadSavedRecord(text);
    // The backup has to come first, because BuildFirstRunRecord saves over the "data" key.
    if (!read.record) {
        const std::string backup = BackUpStoredText(prefs, text);
        gf::log::Error("saved record cannot be read ({}); its text is kept under \"{}\"; starting from a new record",
                       Joined(read.problems), backup);
        BuildFirstRunRecord();
        return;
    }
    std::vector<std::string> faults = std::move(read.problems);
    // Reading problems and shape repairs go into one list, since either kind means the stored text
    // differs from the record now in use.
    for (std::string& repair : RepairRecordShape(*read.record)) faults.push_back(std::move(repair));
    const int stored = int(read.record->LevelsData.size());
    // Added levels don't count as faults: they cause no backup and no write here, and reach the
    // store with the next save. Until then each load appends them again.
    if (const int added = AppendMissingLevels(*read.record, totalLevels))
        gf::log::Info("saved record: {} level records added for the levels of this version ({} to {})", added, stored,
                      stored + added);
    BigData = std::move(*read.record);
    if (!faults.empty()) {
        // Kept once as it was, then stored mended, so the next start finds nothing to mend.
        const std::string backup = BackUpStoredText(prefs, text);
        for (const std::string& fault : faults)
            gf::log::Warn("saved record: {} (the text as stored is kept under \"{}\")", fault, backup);
        // Stored without raising saveVrNo, so mending alone doesn't make this copy pass for a
        // newer one.
        StoreText(BigData);
    }
}

// Builds the record aside and moves it into BigData before SaveData, which writes whatever BigData
// holds. The counter goes from 0 to 1 here and to 2 in SaveData, so a new record is stored with
// saveVrNo 2.
void DataManager::BuildFirstRunRecord() {
    AllLevelInfo record = FirstRunRecord();
    if (totalLevels < 0) gf::log::Error("DataManager.totalLevels is {}; the new record gets no levels", totalLevels);
    for (int i = 0; i < totalLevels; ++i) {
        Level level;
        // With three levels and test mode off, index 0 is open and indexes 1 and 2 are locked; in
        // test mode they all start open.
        level.isLevelLocked = !_istesting && i != 0;
        record.LevelsData.push_back(level);
        if (_istesting) Invoke("ontest", kTestModeDelay);
    }
    record.saveVrNo += 1;
    BigData = std::move(record);
    gf::Preferences::Instance().SetInt(kInitializeKey, 1);
    SaveData();
}

// ---- saving

void DataManager::SaveData() {
    // The check keeps the signed counter from overflowing. At the limit the record is still
    // stored, with the same number.
    if (BigData.saveVrNo < std::numeric_limits<std::int32_t>::max()) BigData.saveVrNo += 1;
    else gf::log::Warn("saved record: saveVrNo is at its limit ({}); it is not raised", BigData.saveVrNo);
    StoreText(BigData);
}

void DataManager::SaveData(int currentLvl, int starcount, int score) {
    // Checked before anything changes, so a wrong number leaves the record, the stored text and
    // "lastcompletedlevel" as they were. With 10 levels, SaveData(3, 2, 500) opens index 3, which
    // is level 4, and puts the stars and score into index 2; SaveData(10, ...) opens nothing.
    if (!HasLevelNumber(currentLvl, "SaveData")) return;
    // Record index currentLvl is the next level; winning the last one opens nothing.
    if (currentLvl < int(BigData.LevelsData.size())) BigData.LevelsData[std::size_t(currentLvl)].isLevelLocked = false;
    StarCountUpdate(currentLvl, starcount);
    UpdateBestMoves(currentLvl, score);
    StoreText(BigData);
    gf::Preferences::Instance().SetInt(kLastCompletedKey, currentLvl);
}

void DataManager::SaveLevelResult(const std::string& levelStarsScore) {
    // Commas become spaces, so "3,2,500" and "3 2 500" read the same.
    std::string spaced = levelStarsScore;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    int level = 0, stars = 0, score = 0;
    std::string rest;
    // The extra read into rest must fail: it turns down a text with anything but white space after
    // the third number. A number too large for int fails the extraction as well.
    if (!(in >> level >> stars >> score) || (in >> rest)) {
        gf::log::Error("DataManager.SaveLevelResult: expected \"level stars score\" (three integers), got \"{}\"; nothing saved",
                       levelStarsScore);
        return;
    }
    SaveData(level, stars, score);
}

// ---- per-level records

void DataManager::StarCountUpdate(int no, int starcount) {
    if (!HasLevelNumber(no, "StarCountUpdate")) return;
    Level& level = BigData.LevelsData[std::size_t(no - 1)];
    // A replay with 1 star after a win with 3 leaves 3.
    level.StarCount = std::max(level.StarCount, starcount);
}

void DataManager::UpdateBestMoves(int no, int currentMoves) {
    if (!HasLevelNumber(no, "UpdateBestMoves")) return;
    Level& level = BigData.LevelsData[std::size_t(no - 1)];
    level.BestScore = std::max(level.BestScore, currentMoves);
}

int DataManager::GetCollectedStarCount(int min, int max) const {
    // An empty or reversed range returns before the bounds check, so it logs nothing even when its
    // ends lie outside the record.
    if (min >= max) return 0;
    const int count = int(BigData.LevelsData.size());
    if (min < 0 || max > count) {
        gf::log::Error("DataManager.GetCollectedStarCount({}, {}): the record has indexes 0 to {}; only those are counted",
                       min, max, count - 1);
        // With 10 records, (-2, 12) becomes (0, 10). A range wholly past the end, such as (12,
        // 15), becomes (12, 10), and the loop below adds nothing.
        min = std::max(min, 0);
        max = std::min(max, count);
    }
    std::int64_t stars = 0;
    for (int i = min; i < max; ++i) stars += BigData.LevelsData[std::size_t(i)].StarCount;
    // Stored counts may be anything; the sum stays a plain int.
    return int(std::clamp<std::int64_t>(stars, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Takes an index, not a level number: UnlockLevel(3) opens level 4.
void DataManager::UnlockLevel(int no) {
    if (HasRecordIndex(no, "UnlockLevel")) BigData.LevelsData[std::size_t(no)].isLevelLocked = false;
}

void DataManager::unlocklevels(int t) {
    const int count = int(BigData.LevelsData.size());
    if (t > count) gf::log::Error("DataManager.unlocklevels({}): the record has only {} levels; all are opened", t, count);
    // A zero or negative t opens nothing and logs nothing.
    for (int i = 0; i < std::min(t, count); ++i) BigData.LevelsData[std::size_t(i)].isLevelLocked = false;
}

void DataManager::unlockallpurchase() {
    // Replaces the whole list, so it has kGunSlots entries afterwards whatever its length was.
    BigData.UnlockedGuns.assign(std::size_t(kGunSlots), 1);
    for (Level& level : BigData.LevelsData) level.isLevelLocked = false;
}

void DataManager::ontest() {
    // Done before the menu is looked up, so the levels and guns are open even when the function
    // returns early.
    unlockallpurchase();
    // The menu controller comes with the menu scene; it is found by its registered name.
    const gf::TypeInfo* menuType = gf::Registry::Instance().Find("UiManager");
    // Looking the operation up by name keeps this file free of the menu's header; an unknown type
    // or operation ends in the empty list below.
    const gf::OperationInfo* layout = menuType ? menuType->FindOperation("LoopLevels2") : nullptr;
    const std::vector<gf::Component*> menus =
        layout ? world().FindComponents(*menuType) : std::vector<gf::Component*>{};
    if (menus.empty()) {
        gf::log::Info("DataManager.ontest: the scene has no menu controller (UiManager.LoopLevels2); every level and gun "
                      "is open, the level map keeps its lay-out");
        return;
    }
    layout->call(*menus.front(), {});
}

bool DataManager::ReplaceIfNewer(const AllLevelInfo& other) {
    // Equal counters keep the live record: against a live save 7, another 7 is refused and an 8 is
    // taken.
    if (other.saveVrNo <= BigData.saveVrNo) {
        gf::log::Info("saved record: the other copy (save {}) is not newer than the live one (save {}); kept the live one",
                      other.saveVrNo, BigData.saveVrNo);
        return false;
    }
    // Repairs and added levels go into a copy, as the caller's record is const; BigData is
    // replaced when the copy is ready.
    AllLevelInfo incoming = other;
    for (const std::string& repair : RepairRecordShape(incoming)) gf::log::Warn("incoming saved record: {}", repair);
    AppendMissingLevels(incoming, totalLevels);
    // The live progress stays on the device, as a record that cannot be read does.
    const std::string backup = BackUpStoredText(gf::Preferences::Instance(), WriteSavedRecord(BigData));
    BigData = std::move(incoming);
    // Stored without a full save, so saveVrNo stays the number that came in and the same copy
    // offered again is not newer.
    StoreText(BigData);
    gf::log::Info("saved record: replaced by a newer copy (save {}); the one before is kept under \"{}\"", BigData.saveVrNo,
                  backup);
    return true;
}

// ---- argument checks: callers keep to the record, but a wrong number must not crash

bool DataManager::HasLevelNumber(int no, const char* operation) const {
    if (no >= 1 && no <= int(BigData.LevelsData.size())) return true;
    gf::log::Error("DataManager.{}: there is no level {} (the record has {} levels); nothing changed", operation, no,
                   BigData.LevelsData.size());
    return false;
}

bool DataManager::HasRecordIndex(int index, const char* operation) const {
    if (index >= 0 && index < int(BigData.LevelsData.size())) return true;
    gf::log::Error("DataManager.{}: there is no record index {} (the record has {} levels); nothing changed", operation,
                   index, BigData.LevelsData.size());
    return false;
}

// The cast picks the SaveData overload without arguments; the one with three is reached by actions
// through SaveLevelResult and its single string.
void DataManager::Reflect(gf::TypeBuilder<DataManager>& t) {
    t.Field("BigData", &DataManager::BigData)
        .Field("totalLevels", &DataManager::totalLevels)
        .Field("_istesting", &DataManager::_istesting)
        .Op("LoadData", &DataManager::LoadData)
        .Op("SaveData", static_cast<void (DataManager::*)()>(&DataManager::SaveData))
        .Op("SaveLevelResult", &DataManager::SaveLevelResult)
        .Op("UnlockLevel", &DataManager::UnlockLevel)
        .Op("unlocklevels", &DataManager::unlocklevels)
        .Op("unlockallpurchase", &DataManager::unlockallpurchase)
        .Op("ontest", &DataManager::ontest);
}

}  // namespace glassfire
