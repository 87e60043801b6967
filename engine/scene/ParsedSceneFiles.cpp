/*
 * Caches parsed JSON by file path and hands it out again only while the file's modification time
 * and size are unchanged. Read parses and stamps without touching the cache, Keep stores such a
 * result, and Find compares its stamp with a fresh one.
 */
#include "engine/scene/internal/ParsedSceneFiles.h"

#include <system_error>

#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"

namespace gf {
namespace {

// Only regular files are stamped: a pipe has no size that says it is unchanged.
std::optional<FileStamp> StampOf(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return std::nullopt;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    FileStamp stamp;
    stamp.modified = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    stamp.size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return stamp;
}

}  // namespace

ParsedFile ParsedSceneFiles::Read(const assets::Source& source, const std::string& name) {
    ParsedFile file;
    file.path = source.FilePath(name);
    // Stamped before parsing: if the file changes in between, the older stamp makes a later Find
    // miss instead of returning outdated content.
    file.stamp = StampOf(file.path);
    if (std::optional<Json> json = assets::ReadJson(source, name)) file.json = std::make_shared<const Json>(std::move(*json));
    return file;
}

std::shared_ptr<const Json> ParsedSceneFiles::Find(const assets::Source& source, const std::string& name) const {
    const std::string path = source.FilePath(name);
    if (path.empty()) return nullptr;
    auto it = files_.find(path);
    if (it == files_.end()) return nullptr;
    const std::optional<FileStamp> now = StampOf(path);
    return now && now == it->second.stamp ? it->second.json : nullptr;
}

void ParsedSceneFiles::Keep(const ParsedFile& file) {
    // Without a stamp, Find could never confirm the entry.
    if (file.json && file.stamp) files_[file.path] = file;
}

}  // namespace gf
