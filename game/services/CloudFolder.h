#pragma once
// The desktop cloud: a folder shared by every data folder of the player, so two data
// folders act as two devices of one account. Per saved game NAME it holds
//   NAME              the bytes of the current revision, exactly as committed
//   NAME.meta.json    {"revision": n, "time": "...", "bytes": size, "checksum": "..."}
//   history/NAME.<n>  the last kKeptRevisions revisions
// and beside them achievements.json and account.json. Every file is written atomically;
// commits hold an exclusive lock on the folder, so two running games cannot interleave.
#include <optional>
#include <set>
#include <string>

#include "engine/platform/FileOps.h"

namespace glassfire {

inline constexpr int kKeptRevisions = 5;

// The folder the desktop cloud uses: --cloud-dir DIR among the game's arguments, else
// "cloud" beside the data folder.
std::string CloudFolderPath(const std::string& cloudDirArgument, const std::string& dataDir);

class CloudFolder {
public:
    explicit CloudFolder(std::string dir, gf::FileOps& files = gf::PosixFileOps());

    const std::string& dir() const { return dir_; }

    struct Copy {
        long long revision = 0;  // 0: nothing committed yet
        std::string bytes;
        std::string time;        // UTC, ISO 8601, of the commit
    };
    // nullopt (logged) when the copy cannot be read or fails its checksum everywhere.
    std::optional<Copy> Read(const std::string& name) const;

    enum class CommitOutcome { Committed, Stale, Failed };
    // Writes bytes as revision base + 1 when the folder still holds revision base.
    CommitOutcome Commit(const std::string& name, long long baseRevision, const std::string& bytes);

    std::set<std::string> Achievements() const;
    // True when the id was not unlocked before and is now stored.
    bool Unlock(const std::string& achievementId);

    // The account name the player signed in with here, empty when none.
    std::string AccountName() const;
    bool SetAccountName(const std::string& name);

private:
    std::string PathOf(const std::string& file) const;
    bool Write(const std::string& file, const std::string& bytes);
    void PruneHistory(const std::string& name, long long newest);

    std::string dir_;
    gf::FileOps* files_;
};

}  // namespace glassfire
