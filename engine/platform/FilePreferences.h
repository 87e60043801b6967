#pragma once
// The preferences store kept in one file (the app uses <data dir>/prefs.json; the format
// is described in PreferencesFormat.h). Changes stay in memory until Flush, which the
// preferences system calls once at the end of every frame, so one frame's writes reach
// the disk as one atomic, synced replacement of the file.
//
// A file that cannot be decoded at start is kept aside as "<file>.broken-YYYYMMDD-HHMMSS",
// reported as an error, and the store starts empty. A file that cannot be read at all
// (permission, a folder in its place, an I/O error) is no proof of damage: it is left
// untouched, the store starts empty and saving stays off for the run. A failed write is
// logged (again after 10, 100, ... failures in a row), leaves the previous file as it was
// and keeps the changes pending, so the next Flush tries again. A symlinked file is
// written through to its target. Main thread only, like all game state.
#include <cstdint>
#include <string>

#include "engine/platform/FileOps.h"
#include "engine/platform/MemoryPreferences.h"

namespace gf {

class FilePreferences final : public MemoryPreferences {
public:
    // `ops` must outlive the store (tests pass one that fails on demand).
    explicit FilePreferences(std::string path, FileOps& ops = PosixFileOps());
    // Writes what is still pending.
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    void Flush() override;
    std::string saveProblem() const override;

    const std::string& path() const { return path_; }
    // Changes not yet on disk.
    bool dirty() const { return revision() != savedRevision_; }
    // False when the file could not be read, or a broken one could not be moved aside:
    // the store then never overwrites it and keeps this run's changes in memory only.
    bool writable() const { return writable_; }

private:
    PreferenceMap Load();
    // Moves the file out of the way; false (and writes stay off) when that fails.
    bool KeepAside(const std::string& why);
    void ReportWriteFailure(const std::string& error);

    std::string path_;
    FileOps* ops_;
    bool writable_ = true;
    std::string notWritableWhy_;
    std::uint64_t savedRevision_ = 0;
    int failedWrites_ = 0;    // in a row, since the last successful write
    std::string lastError_;   // repeated failures are logged once, not once per frame
};

}  // namespace gf
