#pragma once
// Replaces a file so that a crash, a kill or a power cut at any moment leaves either the
// old contents or the new ones on disk, never a mix: the bytes go to a temporary file in
// the same folder, which is synced, renamed over the old file, and the folder synced.
#include <string>
#include <string_view>

#include "engine/platform/FileOps.h"

namespace gf {

struct FileResult {
    bool ok = true;
    std::string error;  // the step that failed and why, for the log
    explicit operator bool() const { return ok; }
};

// A symlink at `path` is followed: its target is replaced and the link stays.
// On failure the old file is untouched (unless only the final folder sync failed, when
// the new file is in place but may not survive a power cut) and the temporary is removed.
FileResult WriteFileAtomically(FileOps& ops, const std::string& path, std::string_view bytes);

// A fresh temporary for one write ("<path>.tmp-<pid>-<n>"); a killed write may leave it behind.
std::string TemporaryPathFor(const std::string& path);

// Removes the temporaries ("<name>.tmp-<pid>-<n>") that writes cut short by a kill or a
// crash left in `folder`, and answers how many went. Only the folder's one owner may call
// it (the data folder's lock is held), so no write of its own is running.
int RemoveLeftoverTemporaries(const std::string& folder);

// The folder holding `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace gf
