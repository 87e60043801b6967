#include "engine/platform/AtomicFile.h"

#include <cstring>
#include <filesystem>
#include <fmt/format.h>

namespace gf {
namespace {

FileResult Failed(std::string_view step, const std::string& path, int error) {
    return {false, fmt::format("{} {} failed: {}", step, path, std::strerror(error))};
}

// Writes every byte; a write that makes no progress counts as a failure rather than a loop.
FileResult WriteAll(FileOps& ops, int fd, const std::string& path, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return Failed("writing", path, int(-n));
        if (n == 0)
            return {false, fmt::format("writing {} stopped after {} of {} bytes", path, done, bytes.size())};
        done += std::size_t(n);
    }
    return {};
}

// Everything up to and including the close of the temporary; the caller removes it on failure.
FileResult WriteTemporary(FileOps& ops, const std::string& temporary, std::string_view bytes) {
    const int fd = ops.OpenForWrite(temporary);
    if (fd < 0) return Failed("creating", temporary, -fd);
    FileResult result = WriteAll(ops, fd, temporary, bytes);
    if (result) {
        if (int error = ops.Fsync(fd)) result = Failed("syncing", temporary, error);
    }
    const int closeError = ops.Close(fd);
    if (result && closeError) result = Failed("closing", temporary, closeError);
    return result;
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

FileResult WriteFileAtomically(FileOps& ops, const std::string& path, std::string_view bytes) {
    const std::string temporary = TemporaryPathFor(path);
    FileResult result = WriteTemporary(ops, temporary, bytes);
    if (result) {
        if (int error = ops.Rename(temporary, path)) result = Failed("renaming over", path, error);
    }
    if (!result) {
        ops.Unlink(temporary);
        return result;
    }
    const std::string folder = FolderOf(path);
    if (int error = ops.FsyncDir(folder)) return Failed("syncing folder", folder, error);
    return {};
}

}  // namespace gf
