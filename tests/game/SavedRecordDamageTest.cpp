// A saved game that was tampered with or damaged: progress is kept wherever it can be
// read, what cannot be used is kept once under a backup key and mended on disk, no value
// is logged whole, and counters stop at their limits instead of wrapping.
#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/save/Coins.h"
#include "game/save/DataManager.h"
#include "game/save/SavedRecordBackups.h"
#include "game/save/SavedRecordText.h"
#include "game/state/Floatvariable.h"
#include "tests/game/StateTestFixture.h"

namespace glassfire::test {
namespace {

constexpr int kMaxInt = std::numeric_limits<std::int32_t>::max();

class SavedRecordDamage : public StateTest {
protected:
    // Doubled braces are how fmt writes a literal brace; the single pair takes totalLevels. The
    // manager reads the preferences while the scene loads, so a test has to write its keys before
    // this call.
    DataManager& StartStore(int totalLevels) {
        AddScene(fmt::format(R"({{"objects": [{{"name": "Store", "components": [
            {{"type": "DataManager", "totalLevels": {}}}]}}]}})",
                             totalLevels));
        return *DataManager::instance;
    }
    // A valid record for three levels that loads without mending. Its stars, coins and save number
    // are not zero, so a record that was reset instead of kept shows up in the comparison.
    static AllLevelInfo WonTwoLevels() {
        AllLevelInfo r;
        r.LevelsData = {{3, false, 300}, {2, false, 200}, {0, false, 0}};
        r.sensitivity = 2.0f;
        r.saveVrNo = 9;
        r.coins = 4200;
        r.UnlockedGuns = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        return r;
    }
    // The longest line logged since `capture` began.
    static std::size_t LongestLine(const gf::log::Capture& capture) {
        std::size_t longest = 0;
        for (const auto& line : capture.Lines()) longest = std::max(longest, line.text.size());
        return longest;
    }
};

TEST_F(SavedRecordDamage, AStoredRecordIsUsedWhateverTheInitializeMarkerSays) {
    struct Case {
        const char* name;
        void (*marker)(gf::MemoryPreferences&);
    } const cases[] = {
        {"missing", [](gf::MemoryPreferences& p) { p.DeleteKey("initialize"); }},
        {"zero", [](gf::MemoryPreferences& p) { p.SetInt("initialize", 0); }},
        {"a string", [](gf::MemoryPreferences& p) { p.SetString("initialize", "1"); }},
        {"another number", [](gf::MemoryPreferences& p) { p.SetInt("initialize", -7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWorld();
        // Preferences outlive RestartWorld, so each case writes the record again and then spoils
        // the marker, which leaves the marker as the only thing wrong.
        prefs().SetString("data", WriteSavedRecord(WonTwoLevels()));
        c.marker(prefs());
        gf::log::Capture log;
        EXPECT_EQ(StartStore(3).BigData, WonTwoLevels());
        EXPECT_TRUE(log.Contains("the saved text is used", gf::LogLevel::Warning));
        EXPECT_EQ(prefs().GetInt("initialize"), 1);
        // The text must be unchanged to the last character: taking over the record repairs the
        // marker and does not count as a save.
        EXPECT_EQ(prefs().GetString("data"), WriteSavedRecord(WonTwoLevels()));
        EXPECT_TRUE(BackupKeys(prefs()).empty());
    }
}

TEST_F(SavedRecordDamage, AMendedRecordIsBackedUpOnceAndStoredMended) {
    AllLevelInfo faulty = WonTwoLevels();
    // There are twelve guns in the list, so 40 points past its end and is replaced by 0.
    faulty.selectedGun = 40;
    prefs().SetInt("initialize", 1);
    prefs().SetString("data", WriteSavedRecord(faulty));
    // The first start finds the fault, backs up the faulty text and stores the mended one. The
    // nine that follow read the mended text and must not add a backup.
    for (int start = 0; start < 10; ++start) {
        RestartWorld();
        EXPECT_EQ(StartStore(3).BigData.selectedGun, 0);
    }
    ASSERT_EQ(BackupKeys(prefs()).size(), 1u);
    EXPECT_EQ(prefs().GetString(BackupKeys(prefs())[0]), WriteSavedRecord(faulty));
    const SavedRecordRead stored = ReadSavedRecord(prefs().GetString("data"));
    ASSERT_TRUE(stored.record);
    EXPECT_TRUE(stored.problems.empty());
    EXPECT_EQ(stored.record->coins, 4200);
    EXPECT_EQ(stored.record->saveVrNo, 9) << "mending is no save of the player's";
}

TEST_F(SavedRecordDamage, OnlyTheNewestBackupsAreKept) {
    for (int i = 0; i < 5; ++i) prefs().SetString(fmt::format("data_backup_{}", 100 + i), fmt::format("old {}", i));
    prefs().SetString("data_backup_104_2", "old 5");
    prefs().SetString("data_backup_notes", "not a backup");
    const std::string key = BackUpStoredText(prefs(), "newest");
    // Six old backups exist before the call, and data_backup_notes is not one of them because its
    // ending is no number. Three remain: the two newest old ones, with 104_2 counted as later than
    // 104, and the new one.
    EXPECT_EQ(BackupKeys(prefs()), (std::vector<std::string>{"data_backup_104", "data_backup_104_2", key}));
    EXPECT_EQ(prefs().GetString("data_backup_notes"), "not a backup");
}

TEST_F(SavedRecordDamage, TextsTooDeepOrTooLargeAreKeptAsideWithShortLogLines) {
    const std::string deep = std::string(47000, '[') + std::string(47000, ']');
    // Inserting at 1 puts the field right behind the opening brace, so a reader meets the deep
    // nesting before any real field.
    const std::string deepField = WriteSavedRecord(WonTwoLevels()).insert(1, "\"x\":" + deep + ",");
    std::string hugeField = WriteSavedRecord(WonTwoLevels());
    // The 12 is the length of "coins":4200 with its quotes. The new value is a string of 4,194,304
    // nines where a number belongs, so this field cannot be used but the text is still well
    // formed.
    hugeField.replace(hugeField.find("\"coins\":4200"), 12, "\"coins\":\"" + std::string(4 << 20, '9') + "\"");
    struct Case {
        const char* name;
        std::string text;
        bool readable;  // the rest of the record survives
    } const cases[] = {
        {"deep nesting as the whole text", deep, false},
        {"deep nesting in an unknown field", deepField, false},
        {"a 4 MB value in a field", hugeField, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWorld();
        // Backups from the case before are still in the preferences; without this the count of one
        // below would fail from the second case on.
        for (const std::string& k : BackupKeys(prefs())) prefs().DeleteKey(k);
        prefs().SetInt("initialize", 1);
        prefs().SetString("data", c.text);
        gf::log::Capture log;
        const AllLevelInfo& r = StartStore(3).BigData;
        EXPECT_EQ(r.LevelsData.size(), 3u);
        // Three stars on the first level show that progress was kept. An unreadable text gives a
        // new record instead, which also has three levels but no stars.
        EXPECT_EQ(r.LevelsData[0].StarCount, c.readable ? 3 : 0);
        ASSERT_EQ(BackupKeys(prefs()).size(), 1u);
        EXPECT_EQ(prefs().GetString(BackupKeys(prefs())[0]), c.text);
        // The damaged texts are at least 94,000 characters long, so a line that quoted one whole
        // would break this bound.
        EXPECT_LT(LongestLine(log), 600u);
    }
}

TEST_F(SavedRecordDamage, CountersStopAtTheirLimits) {
    AllLevelInfo rich = WonTwoLevels();
    rich.coins = kMaxInt - 5;
    // Only 5 more coins fit, so adding 500 has to stop at the limit. Taking kMaxInt away
    // afterwards lands exactly on 0.
    AddCoins(rich, 500);
    EXPECT_EQ(rich.coins, kMaxInt);
    AddCoins(rich, -kMaxInt);
    EXPECT_EQ(rich.coins, 0);

    AllLevelInfo stored = WonTwoLevels();
    stored.saveVrNo = kMaxInt;
    // Each star count fits by itself, but the sum over the levels does not, so the total has to
    // stop at the limit as well.
    stored.LevelsData[0].StarCount = kMaxInt;
    stored.LevelsData[1].StarCount = kMaxInt;
    prefs().SetInt("initialize", 1);
    prefs().SetString("data", WriteSavedRecord(stored));
    DataManager& store = StartStore(3);
    store.SaveData();
    EXPECT_EQ(store.BigData.saveVrNo, kMaxInt);
    EXPECT_EQ(store.GetCollectedStarCount(0, 3), kMaxInt);

    // This counter is changed through applyChange and not through the store, so it is checked on
    // its own.
    Floatvariable level;
    level.value = kMaxInt;
    level.applyChange(1);
    EXPECT_EQ(level.value, kMaxInt);
}

}  // namespace
}  // namespace glassfire::test
