#include "engine/core/AssetFiles.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Json.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace gf::assets {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<const Source> source;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

SDL_RWops* FolderSource::Open(const std::string& name) const {
    // An empty root leaves the name relative, which SDL on Android reads from the package.
    // As paths::Asset: a name that is an absolute path (a test's own scene file) stays one.
    const std::string file = root_.empty() ? name : (std::filesystem::path(root_) / name).string();
    return SDL_RWFromFile(file.c_str(), "rb");
}

std::string FolderSource::FilePath(const std::string& name) const {
    // Without a root the name is SDL's to resolve (inside a package): no file of its own.
    return root_.empty() ? std::string() : (std::filesystem::path(root_) / name).string();
}

void SetSource(std::shared_ptr<const Source> source) {
    Installed& s = TheInstalled();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

std::shared_ptr<const Source> CurrentSource() {
    Installed& s = TheInstalled();
    std::lock_guard lock(s.mutex);
    if (s.source) return s.source;
    return std::make_shared<FolderSource>(paths::AssetDir());
}

SDL_RWops* Open(const std::string& name) { return CurrentSource()->Open(name); }

bool Exists(const std::string& name) {
    SDL_RWops* rw = Open(name);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::string> Read(const std::string& name) { return Read(*CurrentSource(), name); }

std::optional<std::string> Read(const Source& source, const std::string& name) {
    SDL_RWops* rw = source.Open(name);
    if (!rw) {
        log::Error("cannot open {}", Describe(name));
        return std::nullopt;
    }
    std::string bytes;
    char chunk[16384];
    for (std::size_t got; (got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0;) bytes.append(chunk, got);
    SDL_RWclose(rw);
    return bytes;
}

std::optional<Json> ReadJson(const std::string& name) { return ReadJson(*CurrentSource(), name); }

std::optional<Json> ReadJson(const Source& source, const std::string& name) {
    const std::optional<std::string> text = Read(source, name);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<Json> j = ParseJson(*text, error);
    if (!j) log::Error("{} is not valid JSON: {}", Describe(name), error);
    return j;
}

std::string Describe(const std::string& name) { return paths::Asset(name); }

}  // namespace gf::assets
