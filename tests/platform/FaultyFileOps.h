#pragma once
// The real file calls, with one step made to fail on demand and a disk that can run
// out of room, counting every call.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/platform/FileOps.h"

namespace gf::test {

enum class FileStep { Read, Open, Write, Fsync, Close, Rename, FsyncDir };

class FaultyFileOps final : public FileOps {
public:
    std::optional<FileStep> failing;  // this step fails every time, with `error`
    int error = EIO;
    // Bytes one file takes before the disk is full; past it a write returns `whenFull`
    // as an errno, or 0 (a short write that makes no progress) when `whenFull` is 0.
    std::size_t capacity = SIZE_MAX;
    int whenFull = ENOSPC;
    std::size_t maxChunk = SIZE_MAX;  // bytes one write call takes at most
    std::map<FileStep, int> calls;

    int ReadAll(const std::string& path, std::string& out) override {
        if (Fails(FileStep::Read)) return error;
        return real_->ReadAll(path, out);
    }
    int OpenForWrite(const std::string& path) override {
        if (Fails(FileStep::Open)) return -error;
        const int fd = real_->OpenForWrite(path);
        if (fd >= 0) written_[fd] = 0;
        return fd;
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (Fails(FileStep::Write)) return -error;
        std::size_t& written = written_[fd];
        const std::size_t room = capacity > written ? capacity - written : 0;
        const std::size_t take = std::min({size, room, maxChunk});
        if (take == 0 && size > 0) return -whenFull;
        const ssize_t n = real_->Write(fd, data, take);
        if (n > 0) written += std::size_t(n);
        return n;
    }
    int Fsync(int fd) override { return Fails(FileStep::Fsync) ? error : real_->Fsync(fd); }
    int Close(int fd) override {
        // The descriptor is released even when close reports an error.
        const int result = real_->Close(fd);
        return Fails(FileStep::Close) ? error : result;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Fails(FileStep::Rename) ? error : real_->Rename(from, to);
    }
    int FsyncDir(const std::string& dir) override {
        return Fails(FileStep::FsyncDir) ? error : real_->FsyncDir(dir);
    }
    int Unlink(const std::string& path) override { return real_->Unlink(path); }
    bool Exists(const std::string& path) override { return real_->Exists(path); }

private:
    bool Fails(FileStep step) {
        ++calls[step];
        return failing == step;
    }

    FileOps* real_ = &PosixFileOps();
    std::map<int, std::size_t> written_;
};

}  // namespace gf::test
