// The save data store: first and later starts, level results, star sums, repairs of
// stored texts, newer copies, the single instance and test mode.
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "game/save/DataManager.h"
#include "game/save/SavedRecordText.h"
#include "tests/game/StateTestFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

// Prepares the preferences as a device would hold them, starts a DataManager from a scene and
// checks both the record in memory and the text it stored. StoreRecord has to run before
// StartStore, because the store reads its text while starting. RestartWorld stands for a new start
// of the game: the world goes but the preferences stay, so loops that want a first start delete
// the keys themselves. StoredRecord parses the saved text again, which lets a test tell a change
// that was saved from one that is only in BigData.
class DataManagerTest : public StateTest {
protected:
    // The store as the first scene holds it.
    DataManager& StartStore(int totalLevels, bool testing = false) {
        // The doubled braces are fmt's escape for literal ones, leaving two placeholders. fmt
        // writes a bool as true or false, which is also its JSON form.
        AddScene(fmt::format(R"({{"objects": [{{"name": "Store", "components": [
            {{"type": "DataManager", "totalLevels": {}, "_istesting": {}}}]}}]}})",
                             totalLevels, testing));
        EXPECT_TRUE(DataManager::instance);
        return *DataManager::instance;
    }
    // A device whose store already holds this record.
    void StoreRecord(const AllLevelInfo& record) {
        // Without this flag the store would take the device for a new one and write a first-run
        // record over the text.
        prefs().SetInt("initialize", 1);
        prefs().SetString("data", WriteSavedRecord(record));
    }
    AllLevelInfo StoredRecord() {
        // Also fails the test when the text parses with problems, so a save that would need repair
        // at the next start is noticed. The empty record returned then merely lets the test go on.
        SavedRecordRead read = ReadSavedRecord(prefs().GetString("data"));
        EXPECT_TRUE(read.record && read.problems.empty()) << prefs().GetString("data");
        return read.record.value_or(AllLevelInfo{});
    }
    std::vector<std::string> BackupKeys() {
        std::vector<std::string> keys;
        for (const std::string& k : prefs().Keys())
            if (k.rfind("data_backup_", 0) == 0) keys.push_back(k);
        return keys;
    }
    // A saved game of `levels` levels: the first ones won with these stars, the next one
    // open, the rest locked.
    static AllLevelInfo Progress(const std::vector<int>& stars, int levels) {
        // Progress({1, 2}, 4) gives records 0 and 1 with scores 100 and 200, record 2 open at zero
        // and record 3 locked, since 3 > 2. With as many stars as levels, nothing is left locked.
        AllLevelInfo r;
        for (int i = 0; i < levels; ++i) {
            const int s = i < int(stars.size()) ? stars[std::size_t(i)] : 0;
            r.LevelsData.push_back({s, i > int(stars.size()), s * 100});
        }
        r.musicValue = 0.5f;
        r.sfxValue = 0.25f;
        r.sensitivity = 3.5f;
        r.Adsfrequency = 2;
        // Differs from the 2 of a first-run record, as do the coins, so a test can tell a loaded
        // record from a newly made one.
        r.saveVrNo = 7;
        r.coins = 1500;
        r.maplastposition = {4.0f, 11.0f, -7.8f};
        r.UnlockedGuns = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        return r;
    }
};

TEST_F(DataManagerTest, FirstStartStoresANewRecordInItsExactForm) {
    StartStore(2);
    EXPECT_EQ(prefs().GetInt("initialize"), 1);
    // Compared as text, not as a parsed record, so a change of key order, number form or key
    // spelling fails here even if the reader would still accept it.
    EXPECT_EQ(prefs().GetString("data"),
              R"({"LevelsData":[{"StarCount":0,"isLevelLocked":false,"BestScore":0},)"
              R"({"StarCount":0,"isLevelLocked":true,"BestScore":0}],)"
              R"("musicValue":1,"sfxValue":1,"sensitivity":2,"controlType":0,"RemoveAds":false,)"
              R"("Adsfrequency":2,"saveVrNo":2,"selectedGun":0,"coins":0,)"
              R"("maplastposition":{"x":0,"y":11,"z":-7.8},"UnlockedGuns":[1,0,0,0,0,0,0,0,0,0,0,0]})");
}

TEST_F(DataManagerTest, FirstStartGivesEveryLevelARecordWithOnlyTheFirstOpen) {
    // Zero levels is included because opening the first one must not touch an empty list.
    for (int levels : {0, 1, 24}) {
        SCOPED_TRACE(levels);
        RestartWorld();
        // The preferences outlive the restart, so without this the second pass would load the
        // record of the first.
        prefs().DeleteKey("initialize");
        prefs().DeleteKey("data");
        const AllLevelInfo& r = StartStore(levels).BigData;
        ASSERT_EQ(int(r.LevelsData.size()), levels);
        for (int i = 0; i < levels; ++i) EXPECT_EQ(r.LevelsData[std::size_t(i)].isLevelLocked, i != 0);
        EXPECT_EQ(r.saveVrNo, 2);
        EXPECT_EQ(r.UnlockedGuns.size(), 12u);
        EXPECT_EQ(StoredRecord(), r);
    }
}

TEST_F(DataManagerTest, LaterStartReadsTheStoredTextUnchanged) {
    StartStore(3);
    const std::string first = prefs().GetString("data");
    // Two restarts, because one that rewrote the text or raised the counter on loading could drift
    // a little each time. Only the explicit SaveData() below moves saveVrNo, from 2 to 3.
    for (int start = 0; start < 2; ++start) {
        RestartWorld();
        DataManager& store = StartStore(3);
        EXPECT_EQ(store.BigData.saveVrNo, 2);
        EXPECT_EQ(prefs().GetString("data"), first);
        EXPECT_EQ(WriteSavedRecord(store.BigData), first);
    }
    DataManager::instance->SaveData();
    EXPECT_EQ(StoredRecord().saveVrNo, 3);
}

TEST_F(DataManagerTest, LevelResultKeepsTheBestStarsAndScoreAndOpensTheNextLevel) {
    const struct {
        int stars, score;  // the new result for level 3, stored 3 stars and 300
        int expectStars, expectScore;
    } cases[] = {{2, 200, 3, 300}, {3, 300, 3, 300}, {1, 900, 3, 900}};
    // Stars and score are kept separately: 1 star with 900 points leaves the 3 stars in place but
    // raises the score from 300 to 900.
    for (const auto& c : cases) {
        RestartWorld();
        AllLevelInfo stored = Progress({1, 2, 3}, 5);
        // Progress leaves the level after the last won one open, so it is locked by hand here;
        // otherwise the unlock could not be seen.
        stored.LevelsData[3].isLevelLocked = true;
        StoreRecord(stored);
        DataManager& store = StartStore(5);
        // Levels are counted from 1 here, records from 0: level 3 writes LevelsData[2] and opens
        // LevelsData[3].
        store.SaveData(3, c.stars, c.score);
        const AllLevelInfo saved = StoredRecord();
        EXPECT_EQ(saved.LevelsData[2].StarCount, c.expectStars);
        EXPECT_EQ(saved.LevelsData[2].BestScore, c.expectScore);
        EXPECT_FALSE(saved.LevelsData[3].isLevelLocked) << "level 4 opens";
        EXPECT_TRUE(saved.LevelsData[4].isLevelLocked);
        EXPECT_EQ(saved.saveVrNo, 7) << "a level-result save keeps the counter";
        EXPECT_EQ(prefs().GetInt("lastcompletedlevel"), 3);
        store.SaveData();
        EXPECT_EQ(StoredRecord().saveVrNo, 8);
    }
}

TEST_F(DataManagerTest, WinningTheLastLevelOpensNothingAndStillRecords) {
    StoreRecord(Progress({1, 1, 1}, 3));
    DataManager& store = StartStore(3);
    // Level 3 is the last record, so there is no LevelsData[3] to open and the list must not grow.
    store.SaveData(3, 3, 777);
    const AllLevelInfo saved = StoredRecord();
    ASSERT_EQ(saved.LevelsData.size(), 3u);
    EXPECT_EQ(saved.LevelsData[2].StarCount, 3);
    EXPECT_EQ(saved.LevelsData[2].BestScore, 777);
    EXPECT_EQ(prefs().GetInt("lastcompletedlevel"), 3);
}

TEST_F(DataManagerTest, ResultsForLevelsThatDoNotExistChangeNothing) {
    StoreRecord(Progress({1}, 2));
    DataManager& store = StartStore(2);
    const std::string before = prefs().GetString("data");
    gf::log::Capture log;
    // With two records the valid levels are 1 and 2, so these are just below, just above and
    // negative.
    for (int bad : {0, 3, -1}) store.SaveData(bad, 3, 100);
    store.StarCountUpdate(5, 3);
    store.UpdateBestMoves(0, 3);
    // Takes a record index, unlike SaveData with its level number, so 2 is one past the end of two
    // records.
    store.UnlockLevel(2);
    EXPECT_EQ(prefs().GetString("data"), before);
    // Checks memory as well as the stored text, since a wrong change held in BigData would reach
    // the text with the next save.
    EXPECT_EQ(WriteSavedRecord(store.BigData), before);
    EXPECT_TRUE(log.Contains("there is no level 3", gf::LogLevel::Error));
    EXPECT_TRUE(log.Contains("there is no record index 2", gf::LogLevel::Error));
}

TEST_F(DataManagerTest, CollectedStarsSumTheRecordIndexesAsked) {
    std::vector<int> stars;
    // The first 12 records hold one star each; the next 12 repeat 1, 2, 3 four times and add up to
    // 24.
    for (int i = 0; i < 24; ++i) stars.push_back(i < 12 ? 1 : (i % 3) + 1);  // second section: 1, 2, 3, 1, ...
    StoreRecord(Progress(stars, 24));
    const DataManager& store = StartStore(24);
    const struct {
        // The range takes in min and leaves out max: {23, 24} is the one record 23, with 23 % 3 +
        // 1 = 3 stars. Equal or reversed bounds give an empty range and a sum of 0.
        int min, max, expect;
    } cases[] = {{12, 24, 24}, {0, 12, 12}, {0, 24, 36}, {5, 5, 0}, {7, 3, 0}, {23, 24, 3}, {0, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(store.GetCollectedStarCount(c.min, c.max), c.expect) << c.min << ".." << c.max;

    gf::log::Capture log;
    // The bounds are cut to the 24 existing records, so the sum is 12 + 24 = 36.
    EXPECT_EQ(store.GetCollectedStarCount(-3, 30), 36) << "out of range: only existing records count";
    EXPECT_TRUE(log.Contains("GetCollectedStarCount(-3, 30)", gf::LogLevel::Error));
}

TEST_F(DataManagerTest, UnlockOperationsOpenLevelsAndGunsWithoutSaving) {
    StoreRecord(Progress({}, 6));
    DataManager& store = StartStore(6);
    const std::string before = prefs().GetString("data");
    // UnlockLevel opens the single record at index 4, while unlocklevels opens the first three
    // records. Indexes 3 and 5 stay locked.
    store.UnlockLevel(4);
    store.unlocklevels(3);
    std::vector<bool> locked;
    for (const Level& l : store.BigData.LevelsData) locked.push_back(l.isLevelLocked);
    EXPECT_EQ(locked, (std::vector<bool>{false, false, false, true, false, true}));
    store.unlockallpurchase();
    for (const Level& l : store.BigData.LevelsData) EXPECT_FALSE(l.isLevelLocked);
    EXPECT_EQ(store.BigData.UnlockedGuns, std::vector<std::int32_t>(12, 1));
    // These operations change BigData alone; a caller that wants them kept must save afterwards.
    EXPECT_EQ(prefs().GetString("data"), before);
}

TEST_F(DataManagerTest, AStoredTextThatCannotBeReadIsKeptUnderABackupKey) {
    // The first text is cut off, while the other two are valid JSON but not an object, so parsing
    // without an error is not enough to accept a text.
    for (const char* bad : {"{\"LevelsData\":[", "[1,2,3]", "\"just text\""}) {
        SCOPED_TRACE(bad);
        RestartWorld();
        // Backups from the pass before are still in the preferences and would break the count of
        // exactly one.
        for (const std::string& k : BackupKeys()) prefs().DeleteKey(k);
        prefs().SetInt("initialize", 1);
        prefs().SetString("data", bad);
        gf::log::Capture log;
        const AllLevelInfo& r = StartStore(4).BigData;
        const std::vector<std::string> backups = BackupKeys();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(prefs().GetString(backups[0]), bad);
        EXPECT_TRUE(log.Contains("saved record cannot be read", gf::LogLevel::Error));
        EXPECT_TRUE(log.Contains(backups[0], gf::LogLevel::Error));
        EXPECT_EQ(r.LevelsData.size(), 4u) << "a first-run record";
        EXPECT_EQ(r.saveVrNo, 2);
        EXPECT_EQ(StoredRecord(), r);
    }
}

TEST_F(DataManagerTest, InitializedWithoutATextStartsFreshWithAnError) {
    prefs().SetInt("initialize", 1);
    gf::log::Capture log;
    const AllLevelInfo& r = StartStore(2).BigData;
    EXPECT_TRUE(log.Contains("\"data\" is missing or empty", gf::LogLevel::Error));
    // There was no text to lose, so no backup key is made.
    EXPECT_TRUE(BackupKeys().empty());
    EXPECT_EQ(r.LevelsData.size(), 2u);
    EXPECT_EQ(StoredRecord(), r);
}

TEST_F(DataManagerTest, AnOutOfShapeRecordIsRepairedAndItsOriginalKept) {
    AllLevelInfo stored = Progress({3, 3}, 3);
    stored.UnlockedGuns = {1, 0, 1, 1};
    stored.selectedGun = 15;
    StoreRecord(stored);
    // Taken before the store starts, because the backup must match the text as it was before any
    // repair.
    const std::string original = prefs().GetString("data");
    gf::log::Capture log;
    const AllLevelInfo& r = StartStore(3).BigData;
    // A short gun list is filled with locked entries up to 12 and keeps those it had. A
    // selectedGun of 15 lies outside the list and falls back to 0.
    EXPECT_EQ(r.UnlockedGuns, (std::vector<std::int32_t>{1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.selectedGun, 0);
    EXPECT_EQ(r.coins, 1500) << "the rest of the progress stays";
    EXPECT_EQ(r.LevelsData, stored.LevelsData);
    EXPECT_TRUE(log.Contains("UnlockedGuns has 4 entries", gf::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("selectedGun 15", gf::LogLevel::Warning));
    ASSERT_EQ(BackupKeys().size(), 1u);
    EXPECT_EQ(prefs().GetString(BackupKeys()[0]), original);
}

TEST_F(DataManagerTest, LevelsAddedByANewerVersionAreAppendedAndNoneRemoved) {
    const struct {
        const char* what;
        // An added level opens only when the last stored one was won. With 3 of 3 won, index 3
        // opens and 4 stays locked; with 2 of 3 won, index 2 is still the open one and both new
        // levels are locked. An empty record opens index 0, as on a first start.
        std::vector<int> stars;  // stored levels won, of `stored`
        int stored, total;
        std::vector<bool> expectLocked;
    } cases[] = {
        {"last stored level won", {1, 2, 3}, 3, 5, {false, false, false, false, true}},
        {"last stored level not won", {1, 2}, 3, 5, {false, false, false, true, true}},
        {"no stored levels", {}, 0, 2, {false, true}},
        {"more stored than the game has", {1}, 4, 2, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestartWorld();
        StoreRecord(Progress(c.stars, c.stored));
        const AllLevelInfo& r = StartStore(c.total).BigData;
        std::vector<bool> locked;
        for (const Level& l : r.LevelsData) locked.push_back(l.isLevelLocked);
        EXPECT_EQ(locked, c.expectLocked);
        // Covers just the appended records; when more are stored than the game has, the loop does
        // not run.
        for (std::size_t i = std::size_t(c.stored); i < r.LevelsData.size(); ++i) {
            EXPECT_EQ(r.LevelsData[i].StarCount, 0);
            EXPECT_EQ(r.LevelsData[i].BestScore, 0);
        }
        EXPECT_TRUE(BackupKeys().empty()) << "nothing was lost, so nothing is kept aside";
    }
}

TEST_F(DataManagerTest, ANewerCopyReplacesTheRecordWholeAndOthersAreIgnored) {
    DataManager& store = StartStore(3);
    AllLevelInfo other = Progress({3}, 3);
    // saveVrNo decides which copy is newer, and only a strictly higher one wins: against a store
    // at 2, copies at 2 and 1 are refused and 3 is taken.
    other.saveVrNo = store.BigData.saveVrNo;
    EXPECT_FALSE(store.ReplaceIfNewer(other));
    other.saveVrNo = store.BigData.saveVrNo - 1;
    EXPECT_FALSE(store.ReplaceIfNewer(other));
    EXPECT_EQ(store.BigData.coins, 0);
    other.saveVrNo = store.BigData.saveVrNo + 1;
    EXPECT_TRUE(store.ReplaceIfNewer(other));
    // The copy is taken over whole, not merged field by field, so local coins and settings are
    // replaced too.
    EXPECT_EQ(store.BigData, other) << "settings included";
}

TEST_F(DataManagerTest, OneStoreLivesAcrossSceneLoadsAndLaterCopiesRemoveThemselves) {
    gf::test::TempDir dir;
    const std::string scene = dir.File("store.json");
    std::FILE* f = std::fopen(scene.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(R"({"objects": [{"name": "Store", "components": [{"type": "DataManager", "totalLevels": 9}]}]})", f);
    std::fclose(f);
    // The same file fills both build slots, so loading index 1 brings in a second DataManager
    // while the first is still alive.
    world().SetBuildList({scene, scene});

    ASSERT_TRUE(world().LoadSceneNow(0).ok);
    DataManager* live = DataManager::instance.get();
    ASSERT_TRUE(live);
    live->BigData.coins = 42;  // unsaved: a reload would lose it
    ASSERT_TRUE(world().LoadSceneNow(1).ok);
    // The frame gives the second copy time to remove itself before the stores are counted.
    world().Frame(0.016f);
    EXPECT_EQ(DataManager::instance.get(), live);
    EXPECT_EQ(live->BigData.coins, 42);
    EXPECT_EQ(world().FindObjectsOfType<DataManager>().size(), 1u);
}

TEST_F(DataManagerTest, TestModeOpensEveryLevelThenEveryGun) {
    gf::log::Capture log;
    DataManager& store = StartStore(3, true);
    for (const Level& l : store.BigData.LevelsData) EXPECT_FALSE(l.isLevelLocked);
    // The levels are open as soon as the store starts, but the guns come later, so this has to be
    // checked before any frame runs.
    EXPECT_EQ(store.BigData.UnlockedGuns[1], 0);
    // 130 frames of 1/60 s are about 2.17 s.
    for (int i = 0; i < 130; ++i) world().Frame(1.0f / 60.0f);  // past 2 s
    EXPECT_EQ(store.BigData.UnlockedGuns, std::vector<std::int32_t>(12, 1));
    EXPECT_TRUE(log.Contains("the scene has no menu controller"));
}

TEST_F(DataManagerTest, TheLevelResultBindingTakesThreeIntegers) {
    StoreRecord(Progress({1}, 3));
    DataManager& store = StartStore(3);
    // Looks the operation up by name and passes one string, so the parsing of the three numbers is
    // tested along with the save.
    const gf::OperationInfo* op = store.type()->FindOperation("SaveLevelResult");
    ASSERT_TRUE(op);
    gf::log::Capture log;
    // Too few numbers, a word for a number, too many numbers and an empty text.
    for (const char* bad : {"2 3", "two 3 100", "2 3 100 4", ""}) op->call(store, gf::Arg(std::string(bad)));
    EXPECT_TRUE(log.Contains("expected \"level stars score\"", gf::LogLevel::Error));
    // A saved result would write this key, so its absence shows that none of the four texts got
    // through.
    EXPECT_FALSE(prefs().HasKey("lastcompletedlevel"));
    // Commas are accepted as separators as well as spaces. Level 2 lands in record index 1.
    op->call(store, gf::Arg(std::string("2, 3, 450")));
    EXPECT_EQ(StoredRecord().LevelsData[1].StarCount, 3);
    EXPECT_EQ(prefs().GetInt("lastcompletedlevel"), 2);
}

}  // namespace
}  // namespace glassfire::test
