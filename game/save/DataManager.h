#pragma once
// The save data store: the one live saved record (BigData) and the operations on it.
// Every other part reads and changes DataManager::instance->BigData and asks for saves;
// nobody keeps a copy. The record is read from the preferences store once, when the
// store is created (a first run builds and saves a new one), and written only when a
// save is asked for.
//
// Single instance: the first store created becomes `instance` and survives scene loads;
// a later copy destroys its own object and leaves the live one as it was.
//
// Preferences keys: "initialize" (1 once a record exists), "data" (the record's text),
// "lastcompletedlevel" (number of the level most recently won), and the backups of
// stored texts that could not be used as they were (SavedRecordBackups.h).
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/save/AllLevelInfo.h"

namespace glassfire {

class DataManager : public gf::Component {
public:
    static gf::Ref<DataManager> instance;

    AllLevelInfo BigData;
    std::int32_t totalLevels = 0;  // level records a new record gets; set in the scene
    bool _istesting = false;       // developer test mode: every level and gun open

    // Reads the record, or builds, stores and saves a first-run record.
    void LoadData();
    // Full save: raises saveVrNo, then stores the text.
    void SaveData();
    // Level-result save after winning level currentLvl (1-based): unlocks the next level,
    // keeps the best stars and score, stores the text without raising saveVrNo and
    // remembers "lastcompletedlevel".
    void SaveData(int currentLvl, int starcount, int score);
    // Level no (1-based): stars and score only ever go up. Neither saves.
    void StarCountUpdate(int no, int starcount);
    void UpdateBestMoves(int no, int currentMoves);
    // Sum of stars over record indexes min to max - 1 (0-based); 0 when min >= max.
    [[nodiscard]] int GetCollectedStarCount(int min, int max) const;
    // Record index no (0-based); records 0 to t - 1. Neither saves.
    void UnlockLevel(int no);
    void unlocklevels(int t);
    // Every gun owned, every level open; the callers save.
    void unlockallpurchase();
    // Test mode: opens everything, then the menu controller's test lay-out of the map.
    void ontest();

    // The cloud copy's rule: replaces BigData wholesale when the other record's saveVrNo
    // is strictly greater, after keeping the live record's text under a backup key, and
    // stores the new text. True when it did.
    bool ReplaceIfNewer(const AllLevelInfo& other);

    static void Reflect(gf::TypeBuilder<DataManager>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BuildFirstRunRecord();
    // The level-result save bound to actions: "level stars score", three integers.
    void SaveLevelResult(const std::string& levelStarsScore);
    bool HasLevelNumber(int no, const char* operation) const;
    bool HasRecordIndex(int index, const char* operation) const;
};

}  // namespace glassfire
