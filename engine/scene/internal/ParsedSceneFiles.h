#pragma once
// A world's parsed scene files, kept while the file on disk is unchanged: going back to a
// scene costs no read and no parse. A file is taken as unchanged while its size and
// modification time are the ones it had when it was read. An asset that is no file of its
// own (inside a package) is read each time: nothing tells whether it changed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/JsonFwd.h"

namespace gf::assets {
class Source;
}

namespace gf {

struct FileStamp {
    std::filesystem::file_time_type modified{};
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

struct ParsedFile {
    std::string path;  // the file on disk; empty for an asset that is none
    // Taken before the read, so a change during it reads again; none for a pipe or a
    // device, whose parse serves one load only.
    std::optional<FileStamp> stamp;
    std::shared_ptr<const Json> json;  // null when the file is missing or not JSON (logged)
};

class ParsedSceneFiles {
public:
    // Reads and parses; touches no shared state, so it may run on a worker thread.
    static ParsedFile Read(const assets::Source& source, const std::string& name);

    // The kept parse of the asset when its file is still the one that was read; else empty.
    std::shared_ptr<const Json> Find(const assets::Source& source, const std::string& name) const;
    // Keeps a successful read (a failed one is read again next time).
    void Keep(const ParsedFile& file);

private:
    std::unordered_map<std::string, ParsedFile> files_;
};

}  // namespace gf
