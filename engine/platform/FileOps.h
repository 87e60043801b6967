#pragma once
// The few file-system calls a durable write needs, behind an interface so tests can make
// any step fail. Results follow POSIX: 0 or an errno value; descriptors and byte counts
// are negative errno values on failure.
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace gf {

class FileOps {
public:
    virtual ~FileOps() = default;
    // Whole file into `out`; ENOENT when it does not exist.
    virtual int ReadAll(const std::string& path, std::string& out) = 0;
    // Creates or truncates a file for writing; a descriptor, or minus the errno.
    virtual int OpenForWrite(const std::string& path) = 0;
    // Bytes written, possibly fewer than `size`, or minus the errno.
    virtual ssize_t Write(int fd, const char* data, std::size_t size) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    // Replaces `to` in one step.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // Makes the renames inside `dir` survive a power cut.
    virtual int FsyncDir(const std::string& dir) = 0;
    virtual int Unlink(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
};

// The real calls, shared by every store.
FileOps& PosixFileOps();

}  // namespace gf
