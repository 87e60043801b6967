#include "engine/platform/FilePreferences.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/internal/PreferencesFormat.h"

namespace gf {
namespace {

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A second broken file within the same second must not replace the first one kept.
std::string FreeAsideName(const std::string& path, FileOps& ops) {
    const std::string base = path + ".broken-" + Timestamp();
    std::string name = base;
    for (int n = 2; ops.Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

FilePreferences::FilePreferences(std::string path, FileOps& ops) : path_(std::move(path)), ops_(&ops) {
    ReplaceAll(Load());
    savedRevision_ = revision();
}

FilePreferences::~FilePreferences() {
    Flush();
    if (dirty()) log::Error("preferences at {}: this run's last changes could not be saved ({})", path_, saveProblem());
}

PreferenceMap FilePreferences::Load() {
    std::string text;
    if (int error = ops_->ReadAll(path_, text)) {
        if (error == ENOENT) {
            log::Info("no preferences at {} yet; starting empty", path_);
            return {};
        }
        // Not a sign of a broken file: the next run may read it fine, so it is not touched.
        writable_ = false;
        notWritableWhy_ = fmt::format("{} cannot be read ({}); progress is not saved this run", path_,
                                      std::strerror(error));
        log::Error("preferences file {}: it cannot be read: {}; it is left untouched, the game starts with empty "
                   "preferences and saves nothing this run",
                   path_, std::strerror(error));
        return {};
    }
    DecodedPreferences decoded = DecodePreferences(text, path_);
    if (!decoded.broken.empty()) {
        writable_ = KeepAside("it is broken: " + decoded.broken);
        return {};
    }
    log::Info("read {} preferences from {}", decoded.values.size(), path_);
    return std::move(decoded.values);
}

bool FilePreferences::KeepAside(const std::string& why) {
    const std::string aside = FreeAsideName(path_, *ops_);
    if (int error = ops_->Rename(path_, aside)) {
        notWritableWhy_ = fmt::format("{} is broken and could not be kept aside; progress is not saved this run", path_);
        log::Error("preferences file {}: {}; it could not be kept aside as {} ({}), so it is left "
                   "untouched and this run's preferences are not saved",
                   path_, why, aside, std::strerror(error));
        return false;
    }
    // Losing this rename in a power cut would only bring the broken file back.
    ops_->FsyncDir(FolderOf(path_));
    log::Error("preferences file {}: {}; kept it as {} and started with empty preferences", path_, why,
               aside);
    return true;
}

void FilePreferences::Flush() {
    if (!dirty() || !writable_) return;
    const std::uint64_t writing = revision();
    const FileResult result = WriteFileAtomically(*ops_, path_, EncodePreferences(values()));
    if (!result) {
        ReportWriteFailure(result.error);
        return;
    }
    if (failedWrites_ > 0)
        log::Info("preferences saved to {} again after {} failed attempts", path_, failedWrites_);
    savedRevision_ = writing;
    failedWrites_ = 0;
    lastError_.clear();
}

std::string FilePreferences::saveProblem() const {
    if (!writable_) return notWritableWhy_;
    return lastError_;
}

// A new error is logged at once; the same one again after 10, 100, 1000 ... failures in a
// row, so a disk that stays full is neither silent nor a flood.
void FilePreferences::ReportWriteFailure(const std::string& error) {
    ++failedWrites_;
    const bool fresh = error != lastError_;
    lastError_ = error;
    if (fresh) {
        log::Error("saving preferences failed ({}); the changes stay pending for the next flush", error);
        return;
    }
    int n = failedWrites_;
    while (n % 10 == 0) n /= 10;
    if (n == 1)
        log::Error("saving preferences has failed {} times in a row ({}); the changes stay pending", failedWrites_,
                   error);
}

}  // namespace gf
