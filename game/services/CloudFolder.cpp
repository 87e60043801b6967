/*
 * Stores saved games, achievements and the account name as files in one folder. A commit works
 * under the folder lock: it compares revisions, writes the bytes to the history and to the current
 * file, and then writes the metadata that makes the new revision count. Read goes the other way,
 * from the metadata to whichever copy matches its checksum. Achievements and the account name are
 * small JSON files of their own, rewritten whole on each change.
 */
#include "game/services/CloudFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace glassfire {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kAccountFile = "account.json";
constexpr const char* kHistoryFolder = "history";

// FNV-1a, 64 bits: enough to tell a torn or edited copy from the committed one.
std::string Checksum(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return fmt::format("{:016x}", h);
}

// Our own small files: anything that is not a JSON object reads as nothing.
std::optional<gf::Json> ParseJson(const std::string& text) {
    // With exceptions switched off, bad text comes back as a discarded value, which the next line
    // turns into nullopt.
    gf::Json j = gf::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::string UtcTimeNow() {
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
}

// A saved game's name becomes a file name: no folders, no hidden files.
bool IsPlainName(const std::string& name) {
    // The leading-dot rule also keeps a saved game from taking the name of the .lock file, and a
    // NUL would cut the path short in system calls.
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Held for one commit: the folder's lock file, locked exclusively.
class FolderLock {
public:
    // Close-on-exec keeps a started program from inheriting the descriptor, which would hold the
    // lock beyond this object's life.
    explicit FolderLock(const std::string& dir) : fd_(open((fs::path(dir) / ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        // Waits while another holder has the lock. If locking fails, the descriptor is closed and
        // set to -1, so held() is false and the destructor does not close it twice.
        if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    // A copy would close the same descriptor a second time and release the lock early.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

// An explicit argument wins; otherwise the folder is a sibling of the data folder. Both
// "/games/data" and "/games/data/" give "/games/cloud"; without the trailing-slash step the second
// would give "/games/data/cloud".
std::string CloudFolderPath(const std::string& cloudDirArgument, const std::string& dataDir) {
    if (!cloudDirArgument.empty()) return cloudDirArgument;
    fs::path data = fs::path(dataDir).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();  // a trailing slash
    return (data.parent_path() / "cloud").string();
}

// Only the address of files is kept, so it must outlive this object.
CloudFolder::CloudFolder(std::string dir, gf::FileOps& files) : dir_(std::move(dir)), files_(&files) {}

std::string CloudFolder::PathOf(const std::string& file) const { return (fs::path(dir_) / file).string(); }

bool CloudFolder::Write(const std::string& file, const std::string& bytes) {
    std::error_code ec;
    // This also creates the history folder on the first commit. Its error code is not looked at,
    // because a missing folder makes the write below fail, and that is logged.
    fs::create_directories(fs::path(PathOf(file)).parent_path(), ec);
    const gf::FileResult written = gf::WriteFileAtomically(*files_, PathOf(file), bytes);
    if (!written) gf::log::Error("cloud folder: {} not written: {}", PathOf(file), written.error);
    return bool(written);
}

std::optional<CloudFolder::Copy> CloudFolder::Read(const std::string& name) const {
    if (!IsPlainName(name)) {
        gf::log::Error("cloud folder: '{}' is not a saved-game name", name);
        return std::nullopt;
    }
    std::string metaText;
    const int metaRead = files_->ReadAll(PathOf(name + ".meta.json"), metaText);
    // No metadata means nothing was ever committed under this name: the caller gets an empty Copy,
    // not the nullopt that stands for an unreadable one. Any other read error counts as
    // unreadable.
    if (metaRead == ENOENT) return Copy{};
    const std::optional<gf::Json> meta = metaRead == 0 ? ParseJson(metaText) : std::nullopt;
    if (!meta || !meta->is_object() || !(*meta)["revision"].is_number_integer() || !(*meta)["checksum"].is_string()) {
        gf::log::Error("cloud folder: {} cannot be read; the saved game is taken as unreadable", PathOf(name + ".meta.json"));
        return std::nullopt;
    }
    Copy copy;
    copy.revision = (*meta)["revision"].get<long long>();
    copy.time = meta->value("time", "");
    const std::string checksum = (*meta)["checksum"].get<std::string>();
    // The current file first; a commit torn between its files leaves the history copy whole.
    for (const std::string& file : {name, std::string(kHistoryFolder) + "/" + name + "." + std::to_string(copy.revision)}) {
        // Suppose the metadata says revision 7 but the current file already holds the bytes of 8:
        // the checksum fails there, and the history file ending in ".7" is tried next.
        if (files_->ReadAll(PathOf(file), copy.bytes) == 0 && Checksum(copy.bytes) == checksum) return copy;
    }
    gf::log::Error("cloud folder: no copy of '{}' revision {} matches its checksum; the saved game is taken as unreadable",
                   name, copy.revision);
    return std::nullopt;
}

CloudFolder::CommitOutcome CloudFolder::Commit(const std::string& name, long long baseRevision, const std::string& bytes) {
    if (!IsPlainName(name)) {
        gf::log::Error("cloud folder: '{}' is not a saved-game name; nothing written", name);
        return CommitOutcome::Failed;
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);
    FolderLock lock(dir_);
    if (!lock.held()) {
        gf::log::Error("cloud folder: {} cannot be locked; nothing written", dir_);
        return CommitOutcome::Failed;
    }
    // Read takes no lock itself. If it did, this call would wait forever, since flock treats a
    // second open of the same file as another holder.
    const std::optional<Copy> current = Read(name);
    // With revision 7 stored, a commit based on 7 becomes 8, while one based on 6 is refused
    // before anything is written, so a newer save is not overwritten by a caller that has not seen
    // it.
    if (current && current->revision != baseRevision) return CommitOutcome::Stale;
    // An unreadable copy is kept in the history and a new revision written over it.
    const long long revision = (current ? current->revision : baseRevision) + 1;
    const gf::Json meta = {{"revision", revision}, {"time", UtcTimeNow()}, {"bytes", bytes.size()}, {"checksum", Checksum(bytes)}};
    // The order matters: the metadata goes last because it decides which revision counts. If
    // writing stops before it, the old metadata still describes the old revision, whose bytes
    // remain in the history.
    if (!Write(std::string(kHistoryFolder) + "/" + name + "." + std::to_string(revision), bytes) || !Write(name, bytes) ||
        !Write(name + ".meta.json", meta.dump(2)))
        return CommitOutcome::Failed;
    // Old revisions go only after the new one is complete, so a failed commit removes nothing.
    PruneHistory(name, revision);
    return CommitOutcome::Committed;
}

void CloudFolder::PruneHistory(const std::string& name, long long newest) {
    std::error_code ec;
    // If the history folder cannot be opened, the error code is set and the loop has no entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(kHistoryFolder), ec)) {
        const std::string file = entry.path().filename().string();
        const std::string prefix = name + ".";
        if (file.rfind(prefix, 0) != 0) continue;
        try {
            // The number after the name decides: for "slot.12" and newest 20, the file goes if
            // kKeptRevisions is 8 or less. A failed removal is ignored and tried again at the next
            // commit. Text that does not start with a number throws and the file stays.
            if (std::stoll(file.substr(prefix.size())) <= newest - kKeptRevisions) fs::remove(entry.path(), ec);
        } catch (const std::exception&) {
            // not one of ours
        }
    }
}

std::set<std::string> CloudFolder::Achievements() const {
    std::string text;
    std::set<std::string> ids;
    if (files_->ReadAll(PathOf(kAchievementsFile), text) != 0) return ids;
    const std::optional<gf::Json> j = ParseJson(text);
    if (!j || !j->is_object() || !(*j)["unlocked"].is_object()) {
        gf::log::Error("cloud folder: {} cannot be read; no achievement counts as unlocked", PathOf(kAchievementsFile));
        return ids;
    }
    // Only the keys matter here; the stored unlock times are not used.
    for (const auto& [id, when] : (*j)["unlocked"].items()) ids.insert(id);
    return ids;
}

// True means the id was newly recorded and the file written. An id already present gives false and
// keeps its first unlock time; a failed write gives false too.
bool CloudFolder::Unlock(const std::string& achievementId) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    FolderLock lock(dir_);
    std::string text;
    std::optional<gf::Json> j = files_->ReadAll(PathOf(kAchievementsFile), text) == 0 ? ParseJson(text) : std::nullopt;
    if (!j || !j->is_object() || !(*j)["unlocked"].is_object()) {
        // Text was read but is not usable, so it is set aside before the fresh list built below
        // replaces the file.
        if (!text.empty()) {
            gf::log::Error("cloud folder: {} cannot be read; kept as achievements.unreadable.json", PathOf(kAchievementsFile));
            Write("achievements.unreadable.json", text);
        }
        j = gf::Json{{"unlocked", gf::Json::object()}};
    }
    if ((*j)["unlocked"].contains(achievementId)) return false;
    (*j)["unlocked"][achievementId] = UtcTimeNow();
    return Write(kAchievementsFile, j->dump(2));
}

std::string CloudFolder::AccountName() const {
    std::string text;
    if (files_->ReadAll(PathOf(kAccountFile), text) != 0) return {};
    const std::optional<gf::Json> j = ParseJson(text);
    if (!j || !j->is_object() || !(*j)["name"].is_string()) {
        gf::log::Error("cloud folder: {} cannot be read; no account is remembered", PathOf(kAccountFile));
        return {};
    }
    return (*j)["name"].get<std::string>();
}

// Replaces the whole file, so any other key in it is dropped.
bool CloudFolder::SetAccountName(const std::string& name) { return Write(kAccountFile, gf::Json{{"name", name}}.dump(2)); }

}  // namespace glassfire
