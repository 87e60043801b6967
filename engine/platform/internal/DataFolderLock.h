#pragma once
// One running game per data folder: two writers of one preferences file would each
// overwrite the other's progress. The lock is an flock on "<folder>/glassfire.lock",
// held for the whole run and released by the system however the process ends.
#include <string>

namespace gf {

class DataFolderLock {
public:
    enum class State { Held, InUse, Unavailable };

    // Tries once, without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // InUse: another process holds it. Unavailable: the lock file cannot be made (the
    // folder is read-only, say); the game then runs unguarded, as it cannot save anyway.
    State state() const { return state_; }
    const std::string& file() const { return file_; }
    // Why the lock is not held, for the log; empty when it is.
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

}  // namespace gf
