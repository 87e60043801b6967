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

FilePreferences::~FilePreferences() { Flush(); }

PreferenceMap FilePreferences::Load() {
    std::string text;
    if (int error = ops_->ReadAll(path_, text)) {
        if (error == ENOENT) {
            log::Info("no preferences at {} yet; starting empty", path_);
            return {};
        }
        writable_ = KeepAside(fmt::format("it cannot be read: {}", std::strerror(error)));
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

void FilePreferences::ReportWriteFailure(const std::string& error) {
    ++failedWrites_;
    if (error == lastError_) return;
    lastError_ = error;
    log::Error("saving preferences failed ({}); the changes stay pending for the next flush", error);
}

}  // namespace gf
