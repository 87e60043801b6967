/*
 * Takes an exclusive flock on a file in the data folder without waiting, and keeps the descriptor
 * open for as long as the lock is to be held.
 */
#include "engine/platform/internal/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gf {

DataFolderLock::DataFolderLock(const std::string& folder)
    : file_((std::filesystem::path(folder) / "glassfire.lock").string()) {
    // A flock belongs to the open file, so a child process that inherited the descriptor could
    // keep the lock alive; O_CLOEXEC closes it on exec.
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        problem_ = std::string("cannot open ") + file_ + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    // Saved first, as later calls may change errno.
    const int error = errno;
    state_ = error == EWOULDBLOCK ? State::InUse : State::Unavailable;
    problem_ = error == EWOULDBLOCK ? "another running copy of the game uses this data folder"
                                    : std::string("cannot lock ") + file_ + ": " + std::strerror(error);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock; the file stays, so no second instance can race on its creation.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace gf
