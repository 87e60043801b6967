/*
 * Moves the saved record's text between saveString and one named cloud save through GamesPlatform
 * callbacks. Both directions start with an open, and SavedGameOpened then commits or reads
 * according to the mode bound into its callback. A load ends in EndLoad whether or not it read
 * anything, while a save ends in SavedGameWritten, after at most one retry through
 * ResolveConflict. The callbacks hold a plain pointer to this object, which works because the
 * instance lasts for the run.
 */
#include "game/services/GPG_CloudSaveSystem.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/save/SavedRecordText.h"

namespace glassfire {
namespace {

// Preference set to 1 when a save is refused for lack of a sign-in and back to 0 by a successful
// write; other failures leave it unchanged.
constexpr const char* kLastPushKey = "LastdataPush";
constexpr std::size_t kLogPreview = 4096;  // bytes

// The save counter of a text, or nullopt when it does not read as a record.
std::optional<int> CounterOf(const std::string& text) {
    SavedRecordRead read = ReadSavedRecord(text);
    if (!read.record) return std::nullopt;
    return read.record->saveVrNo;
}

}  // namespace

const std::string GPG_CloudSaveSystem::m_saveName = "Vessamar_Game_data";
std::string GPG_CloudSaveSystem::saveString;

std::string TextForLog(const std::string& text) {
    // A text of exactly 4096 bytes is logged whole; one of 5000 gives its first 4096 and "...
    // (5000 bytes)".
    if (text.size() <= kLogPreview) return text;
    return fmt::format("{}... ({} bytes)", text.substr(0, kLogPreview), text.size());
}

GPG_CloudSaveSystem& GPG_CloudSaveSystem::Instance() {
    static GPG_CloudSaveSystem instance;
    return instance;
}

bool GPG_CloudSaveSystem::Authenticated() const { return GamesPlatform::Get().IsSignedIn(); }

void GPG_CloudSaveSystem::SaveToCloud() {
    if (!Authenticated()) {
        gf::log::Info("Not authenticated!");
        gf::Preferences::Instance().SetInt(kLastPushKey, 1);
        return;
    }
    gf::log::Info("Saving progress to the cloud... filename: {}", m_saveName);
    m_saving = true;
    // The write works on its own copy, because a load that finishes before the commit replaces
    // saveString.
    writing_ = saveString;
    // Each save starts with its one retry unused; otherwise a conflict settled earlier would stop
    // this one from being resolved.
    retried_ = false;
    GamesPlatform::Get().OpenSavedGame(m_saveName, ConflictStrategy::Manual,
                                       [this](SavedGameStatus status, const SavedGame& game) { SavedGameOpened(status, game, true); });
}

void GPG_CloudSaveSystem::LoadFromCloud(LoadDone done) {
    gf::log::Info("Loading game progress from the cloud.");
    m_saving = false;
    loadDone_ = std::move(done);
    GamesPlatform::Get().OpenSavedGame(m_saveName, ConflictStrategy::LongestPlaytime,
                                       [this](SavedGameStatus status, const SavedGame& game) { SavedGameOpened(status, game, false); });
}

void GPG_CloudSaveSystem::SavedGameOpened(SavedGameStatus status, const SavedGame& game, bool saving) {
    if (status != SavedGameStatus::Success) {
        gf::log::Warn("Error opening game: {}", StatusName(status));
        // A waiting loader must hear about the failure, whereas a save has no callback and is only
        // logged.
        if (!saving) EndLoad(std::nullopt);
        return;
    }
    if (saving) {
        GamesPlatform::Get().CommitUpdate(game, ToBytes(writing_),
                                          [this](SavedGameStatus s, const SavedGame& g) { SavedGameWritten(s, g); });
    } else {
        GamesPlatform::Get().ReadSavedGame(game, [this](SavedGameStatus s, const std::string& data) { SavedGameLoaded(s, data); });
    }
}

void GPG_CloudSaveSystem::SavedGameLoaded(SavedGameStatus status, const std::string& data) {
    if (status != SavedGameStatus::Success) {
        gf::log::Warn("Error reading game: {}", StatusName(status));
        EndLoad(std::nullopt);
        return;
    }
    gf::log::Info("SaveGameLoaded, success={}", StatusName(status));
    // ProcessCloudData runs first, so saveString already holds the new text when the loader's
    // callback is told.
    EndLoad(ProcessCloudData(data));
}

// Empty bytes mean nothing has been saved yet. They leave saveString untouched and give nullopt,
// which the loader cannot tell from a failed read.
std::optional<std::string> GPG_CloudSaveSystem::ProcessCloudData(const std::string& cloudData) {
    if (cloudData.empty()) {
        gf::log::Info("No data saved to the cloud yet...");
        return std::nullopt;
    }
    gf::log::Info("Decoding cloud data from bytes.");
    const std::string text = FromBytes(cloudData);
    gf::log::Info("Merging with existing game progress.");
    MergeWith(text);
    return text;
}

void GPG_CloudSaveSystem::MergeWith(const std::string& other) {
    if (other.empty()) {
        gf::log::Info("Loaded save string doesn't have any content");
        return;
    }
    saveString = other;
    gf::log::Info("###########retrievedata######### {}", TextForLog(saveString));
}

void GPG_CloudSaveSystem::SavedGameWritten(SavedGameStatus status, const SavedGame& game) {
    // Only the first conflict goes to ResolveConflict. A second one finds retried_ set and falls
    // through to the warning, so two devices writing in turn cannot keep this looping.
    if (status == SavedGameStatus::Conflict && !retried_) {
        ResolveConflict(game);
        return;
    }
    if (status != SavedGameStatus::Success) {
        gf::log::Warn("Error saving game: {}", StatusName(status));
        return;
    }
    // Only a write that really happened settles a refused one.
    gf::Preferences::Instance().SetInt(kLastPushKey, 0);
    gf::log::Info("Game {} written", game.description);
    gf::log::Info("###########retrievedata######### {}", TextForLog(saveString));
}

void GPG_CloudSaveSystem::ResolveConflict(const SavedGame& theirs) {
    // Set before the read, since the platform may answer at once and the second write's result
    // would then arrive inside this call.
    retried_ = true;
    // The handle is captured by value because the reference may be gone when a later answer
    // arrives.
    GamesPlatform::Get().ReadSavedGame(theirs, [this, theirs](SavedGameStatus status, const std::string& data) {
        const std::optional<int> ours = CounterOf(writing_);
        const std::optional<int> cloud = status == SavedGameStatus::Success ? CounterOf(FromBytes(data)) : std::nullopt;
        // With counters 12 here and 9 in the cloud, ours is written again; with 12 and 12 the
        // cloud copy stays, as a tie is not newer. A text of ours without a readable counter is
        // never written over theirs.
        if (ours && (!cloud || *ours > *cloud)) {
            gf::log::Warn("cloud save: another device wrote meanwhile; this copy (save {}) is newer and goes over it", *ours);
            // Commits against the revision in their handle, not the one first opened, which would
            // be stale again. A further write in between still shows up as a conflict.
            GamesPlatform::Get().CommitUpdate(theirs, ToBytes(writing_),
                                              [this](SavedGameStatus s, const SavedGame& g) { SavedGameWritten(s, g); });
            return;
        }
        gf::log::Warn("Error saving game: {}; the cloud copy (save {}) is not older than this one (save {}) and is kept",
                      StatusName(SavedGameStatus::Conflict), cloud ? std::to_string(*cloud) : "?",
                      ours ? std::to_string(*ours) : "?");
    });
}

void GPG_CloudSaveSystem::EndLoad(const std::optional<std::string>& text) {
    // The callback is taken out and the member cleared before the call, so it runs once and may
    // itself start another load without its new callback being wiped.
    LoadDone done = std::move(loadDone_);
    loadDone_ = nullptr;
    if (done) done(text);
}

}  // namespace glassfire
