/*
 * Wraps the POSIX file calls and hands their errno back as return values, so callers don't read
 * errno themselves. Calls that can be interrupted by a signal go through one retry helper. The
 * object holds no state; descriptors belong to the caller between OpenForWrite and Close.
 */
#include "engine/platform/FileOps.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gf {
namespace {

// Signals (the debugger, SIGCHLD) may interrupt a call halfway; those are retried.
template <class F>
auto RetryOnSignal(F call) {
    for (;;) {
        auto result = call();
        // errno means something only after a failure, so the result is tested first.
        if (result >= 0 || errno != EINTR) return result;
    }
}

int ErrnoOr0(int result) { return result < 0 ? errno : 0; }

class Posix final : public FileOps {
public:
    int ReadAll(const std::string& path, std::string& out) override {
        out.clear();
        const int fd = RetryOnSignal([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
        if (fd < 0) return errno;
        char buffer[64 * 1024];
        int error = 0;
        for (;;) {
            const ssize_t n = RetryOnSignal([&] { return ::read(fd, buffer, sizeof buffer); });
            // Saved at once, because the close below may overwrite errno. Bytes read before the
            // failure stay in the output.
            if (n < 0) error = errno;
            if (n <= 0) break;
            out.append(buffer, std::size_t(n));
        }
        ::close(fd);
        return error;
    }

    int OpenForWrite(const std::string& path) override {
        const int fd = RetryOnSignal(
            [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); });
        // Negated so that an error can't pass for a descriptor: ENOENT, 2 on Linux, comes back as
        // -2.
        return fd < 0 ? -errno : fd;
    }

    ssize_t Write(int fd, const char* data, std::size_t size) override {
        const ssize_t n = RetryOnSignal([&] { return ::write(fd, data, size); });
        // A short count is returned as it is; the caller has to write the rest.
        return n < 0 ? -errno : n;
    }

    int Fsync(int fd) override { return ErrnoOr0(RetryOnSignal([&] { return ::fsync(fd); })); }

    // A close interrupted by a signal has still released the descriptor: never retried.
    int Close(int fd) override { return ErrnoOr0(::close(fd)); }

    int Rename(const std::string& from, const std::string& to) override {
        return ErrnoOr0(::rename(from.c_str(), to.c_str()));
    }

    int FsyncDir(const std::string& dir) override {
        const int fd =
            RetryOnSignal([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (fd < 0) return errno;
        const int error = ErrnoOr0(RetryOnSignal([&] { return ::fsync(fd); }));
        ::close(fd);
        return error;
    }

    int Unlink(const std::string& path) override { return ErrnoOr0(::unlink(path.c_str())); }

    bool Exists(const std::string& path) override {
        struct stat info;
        // lstat doesn't follow links, so a dangling symbolic link counts as existing.
        return ::lstat(path.c_str(), &info) == 0;
    }
};

}  // namespace

FileOps& PosixFileOps() {
    // Never destroyed: a store that is itself destroyed at exit still flushes through it.
    static Posix* ops = new Posix;
    return *ops;
}

}  // namespace gf
