#include "engine/platform/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

#include "engine/core/Log.h"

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
// Messages name it "<path>.tmp", so the same fault reads the same at every attempt.
FileResult WriteTemporary(FileOps& ops, const std::string& temporary, const std::string& path, std::string_view bytes) {
    const std::string label = path + ".tmp";
    const int fd = ops.OpenForWrite(temporary);
    if (fd < 0) return Failed("creating", label, -fd);
    FileResult result = WriteAll(ops, fd, label, bytes);
    if (result) {
        if (int error = ops.Fsync(fd)) result = Failed("syncing", label, error);
    }
    const int closeError = ops.Close(fd);
    if (result && closeError) result = Failed("closing", label, closeError);
    return result;
}

// The file a symlink at `path` finally points to; `path` itself when it is no link.
std::string LinkTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) {
    // Unique per write: two writers never share one, even in one process.
    static std::atomic<unsigned> written{0};
    return fmt::format("{}.tmp-{}-{}", path, ::getpid(), ++written);
}

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsTemporaryName(std::string_view name) {
    const std::size_t at = name.rfind(".tmp-");
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view numbers = name.substr(at + 5);
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) && AllDigits(numbers.substr(dash + 1));
}

}  // namespace

int RemoveLeftoverTemporaries(const std::string& folder) {
    std::error_code error;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name) || !entry.is_regular_file(error)) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            ++removed;
            log::Info("removed {}, left by a write that was cut short", entry.path().string());
        } else {
            log::Warn("cannot remove {}, left by a write that was cut short: {}", entry.path().string(), error.message());
        }
    }
    return removed;
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

FileResult WriteFileAtomically(FileOps& ops, const std::string& linkOrFile, std::string_view bytes) {
    // Renaming over a link would replace the link; the file it points to is meant.
    const std::string path = LinkTarget(linkOrFile);
    const std::string temporary = TemporaryPathFor(path);
    FileResult result = WriteTemporary(ops, temporary, path, bytes);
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
