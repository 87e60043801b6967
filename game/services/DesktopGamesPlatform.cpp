/*
 * Runs games services for one local account, whose name, achievements and saved games are kept in
 * a CloudFolder. GamesPlatform::Get hands out a provided platform while one is live, else the
 * single desktop instance made here. SignIn sets the flag that unlocking and the saved-game calls
 * depend on. A save first opens a handle carrying the folder's revision, and CommitUpdate gives
 * that revision back so the folder can tell a stale write.
 */
#include "game/services/DesktopGamesPlatform.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/services/Achievements.h"
#include "game/services/ServiceSlot.h"

namespace glassfire {
namespace {

constexpr const char* kDescription = "Glassfire progress";
constexpr std::size_t kMaxNameLength = 40;  // characters of a desktop user name we show

// A function-local static is built on first use, so Provide works even when called during another
// file's static initialisation.
ServiceSlot<GamesPlatform>& Slot() {
    static ServiceSlot<GamesPlatform> slot;
    return slot;
}

// Tries the password database, then USER, then falls back to "Player", so the sign-in question has
// a name to show.
std::string DesktopUserName() {
    std::string name;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_name) name = user->pw_name;
    if (name.empty())
        if (const char* env = std::getenv("USER")) name = env;
    if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
    return name.empty() ? "Player" : name;
}

}  // namespace

const char* StatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::NotFound: return "NotFound";
        case SavedGameStatus::Conflict: return "Conflict";
        case SavedGameStatus::NotAuthorized: return "NotAuthorized";
        case SavedGameStatus::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enum, since the switch covers each status.
    return "?";
}

GamesPlatform& GamesPlatform::Get() {
    GamesPlatform* live = Slot().live();
    return live ? *live : DesktopGames();
}

void GamesPlatform::Provide(GamesPlatform* platform, const gf::Object* owner) { Slot().Provide(platform, owner); }
void GamesPlatform::Withdraw(const GamesPlatform* platform) { Slot().Withdraw(platform); }

DesktopGamesPlatform& DesktopGames() {
    static DesktopGamesPlatform platform(CloudFolderPath({}, gf::paths::DataDir()));
    return platform;
}

// Replaces the folder but leaves the sign-in flag alone, so it belongs before any sign-in.
void UseCloudFolder(const std::string& dir) {
    const std::string folder = CloudFolderPath(dir, gf::paths::DataDir());
    DesktopGames().UseFolder(folder);
    gf::log::Info("games services: the desktop account keeps its cloud in {}", folder);
}

DesktopGamesPlatform::DesktopGamesPlatform(std::string cloudDir) : folder_(std::move(cloudDir)) {}

std::string DesktopGamesPlatform::Question(const std::string& name) { return fmt::format("Sign in as {}?", name); }

std::string DesktopGamesPlatform::AccountToOffer() const {
    const std::string remembered = folder_.AccountName();
    return remembered.empty() ? DesktopUserName() : remembered;
}

// A silent attempt settles at once and overwrites the flag, so without a remembered account it
// also ends an earlier sign-in. An interactive attempt refused for want of a dialog, or because
// one is open, reports false and leaves the flag as it was.
void DesktopGamesPlatform::SignIn(bool interactive, SignInResult result) {
    if (!interactive) {
        const std::string remembered = folder_.AccountName();
        signedIn_ = !remembered.empty();
        if (!signedIn_) gf::log::Info("games services: no account signed in before in {}; not signed in", folder_.dir());
        result(signedIn_);
        return;
    }
    if (!asker) {
        gf::log::Error("games services: no sign-in dialog in this scene; not signed in");
        result(false);
        return;
    }
    if (asking_) {
        gf::log::Warn("games services: a sign-in waits for the player already");
        result(false);
        return;
    }
    // Set before the dialog is called, because the answer may come at once; set afterwards, it
    // would stay true and block later sign-ins.
    asking_ = true;
    const std::string name = AccountToOffer();
    // The name is captured by value, so the account stored is the one the player was shown.
    asker(Question(name), [this, name, result](bool yes) {
        asking_ = false;
        // A name the folder cannot store counts as a refusal, so a signed-in account is one that a
        // later silent sign-in can find.
        if (yes && !folder_.SetAccountName(name)) yes = false;  // logged by the folder
        signedIn_ = yes;
        result(yes);
    });
}

void DesktopGamesPlatform::ShowAchievements() {
    if (!listShower) {
        gf::log::Error("games services: no achievements panel in this scene");
        return;
    }
    const std::set<std::string> unlocked = folder_.Achievements();
    std::vector<AchievementLine> lines;
    // Lines follow the order of the table, locked entries included; the folder's set only decides
    // the unlocked mark.
    for (const achievements::Entry& e : achievements::kTable) lines.push_back({e.title, e.howTo, unlocked.count(e.id) > 0});
    listShower(lines);
}

// The id is checked before the sign-in, so an unknown one is logged even when signed out. Partial
// progress is not stored: 99.9 does nothing, 100 unlocks.
void DesktopGamesPlatform::ReportProgress(const std::string& achievementId, double percent) {
    const achievements::Entry* entry = achievements::Find(achievementId);
    if (!entry) {
        gf::log::Error("games services: no achievement has the id '{}'; nothing unlocked", achievementId);
        return;
    }
    if (!signedIn_ || percent < 100.0) return;
    // Stopping here keeps the toast to the first unlock, however often 100 percent is reported.
    if (!folder_.Unlock(entry->id)) return;  // unlocked before, or logged by the folder
    gf::log::Info("games services: achievement {} unlocked", entry->id);
    toaster(fmt::format("Achievement unlocked: {}", entry->title));
}

SavedGame DesktopGamesPlatform::Handle(const std::string& name, long long revision) const {
    return SavedGame{name, revision, kDescription};
}

void DesktopGamesPlatform::OpenSavedGame(const std::string& name, ConflictStrategy, OpenResult result) {
    // One current copy per name: the folder's lock keeps writers in turn, so an open has
    // nothing to settle; a write over an older revision is refused at commit instead.
    if (!signedIn_) return result(SavedGameStatus::NotAuthorized, Handle(name, 0));
    const std::optional<CloudFolder::Copy> copy = folder_.Read(name);
    if (!copy) return result(SavedGameStatus::InternalError, Handle(name, 0));
    result(SavedGameStatus::Success, Handle(name, copy->revision));
}

// Looks up the name only and ignores the handle's revision, so the bytes are the folder's current
// ones, possibly newer than the open saw.
void DesktopGamesPlatform::ReadSavedGame(const SavedGame& game, ReadResult result) {
    if (!signedIn_) return result(SavedGameStatus::NotAuthorized, {});
    const std::optional<CloudFolder::Copy> copy = folder_.Read(game.name);
    if (!copy) return result(SavedGameStatus::InternalError, {});
    result(SavedGameStatus::Success, copy->bytes);
}

void DesktopGamesPlatform::CommitUpdate(const SavedGame& game, const std::string& bytes, OpenResult result) {
    if (!signedIn_) return result(SavedGameStatus::NotAuthorized, game);
    // Opened at revision 4 and still current, the write returns a handle at 5. If the folder has
    // moved on to 6, the answer is Conflict with a handle at 6, which the caller can read and
    // commit over.
    switch (folder_.Commit(game.name, game.revision, bytes)) {
        case CloudFolder::CommitOutcome::Committed: return result(SavedGameStatus::Success, Handle(game.name, game.revision + 1));
        case CloudFolder::CommitOutcome::Stale: {
            const std::optional<CloudFolder::Copy> now = folder_.Read(game.name);
            // If the second read fails, the handle keeps its old revision, so the caller still
            // gets Conflict rather than a storage error.
            return result(SavedGameStatus::Conflict, Handle(game.name, now ? now->revision : game.revision));
        }
        case CloudFolder::CommitOutcome::Failed: return result(SavedGameStatus::InternalError, game);
    }
}

}  // namespace glassfire
