#pragma once
// Reads and writes the one saved game "Vessamar_Game_data" in the player's cloud storage:
// exactly the saved record's text as UTF-8 bytes. A plain class with one lazily created
// instance that lives for the whole run; saveString keeps the last text written or read.
//
// A write over a revision another device replaced meanwhile is a conflict: the copy with
// the higher save counter stays in the cloud (ours is written again over theirs only when
// it is newer), so the newer progress is never dropped.
#include <functional>
#include <optional>
#include <string>

#include "game/services/GamesPlatform.h"

namespace glassfire {

class GPG_CloudSaveSystem {
public:
    // Told once a load has ended: the text read this time, nullopt when nothing was read.
    using LoadDone = std::function<void(const std::optional<std::string>& text)>;

    static GPG_CloudSaveSystem& Instance();

    bool m_saving = false;  // mode of the open asked for last: true a write, false a read
    static const std::string m_saveName;
    static std::string saveString;

    bool Authenticated() const;
    void SaveToCloud();
    void LoadFromCloud(LoadDone done = nullptr);

    // The steps, public so that a scripted platform can be followed through them.
    // saving: the mode of the open they answer (each request keeps its own, so a load
    // asked for while a write's open is pending cannot turn that write into a read).
    void SavedGameOpened(SavedGameStatus status, const SavedGame& game, bool saving);
    void SavedGameLoaded(SavedGameStatus status, const std::string& data);
    void SavedGameWritten(SavedGameStatus status, const SavedGame& game);
    // The text taken from the bytes, or nullopt when there was none.
    std::optional<std::string> ProcessCloudData(const std::string& cloudData);
    // A non-empty text replaces saveString (never combined with it).
    void MergeWith(const std::string& other);
    static std::string ToBytes(const std::string& text) { return text; }
    static std::string FromBytes(const std::string& bytes) { return bytes; }

private:
    void EndLoad(const std::optional<std::string>& text);
    void ResolveConflict(const SavedGame& theirs);

    LoadDone loadDone_;
    std::string writing_;  // the text of the write in progress
    bool retried_ = false; // a conflict is settled by one more write at most
};

// Log lines carry at most this much of a record's text.
std::string TextForLog(const std::string& text);

}  // namespace glassfire
