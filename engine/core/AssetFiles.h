#pragma once
// The one way the game reads its assets (scenes, templates, data, animations, models,
// textures, sprites, fonts, sounds): by their name below the asset root, over SDL_RWops.
// On the desktop the source is the asset folder; a phone build reads the same names from
// inside its package (SDL opens an Android package's assets by relative name); tests may
// serve them from anywhere. Player data (preferences, logs) is not an asset and never
// comes through here.
#include <memory>
#include <optional>
#include <string>

#include <SDL_rwops.h>

#include "engine/core/JsonFwd.h"

namespace gf::assets {

class Source {
public:
    virtual ~Source() = default;
    // A fresh stream over the asset, or nullptr when there is none. The caller closes it.
    virtual SDL_RWops* Open(const std::string& name) const = 0;
    // The asset's own file on disk, when it is one (so a reader can tell it changed); else empty.
    virtual std::string FilePath(const std::string&) const { return {}; }
};

// Assets as files below `root` (the desktop's asset folder); with an empty root the names
// go to SDL as they are (on Android: the package's assets).
class FolderSource : public Source {
public:
    explicit FolderSource(std::string root) : root_(std::move(root)) {}
    SDL_RWops* Open(const std::string& name) const override;
    std::string FilePath(const std::string& name) const override;

private:
    std::string root_;
};

// The source every read goes to; nullptr goes back to the asset folder (paths::AssetDir).
void SetSource(std::shared_ptr<const Source> source);
// The installed source, or the asset folder as it is now. Taken on the main thread, it
// serves a read on another (the asset folder is main-thread state).
std::shared_ptr<const Source> CurrentSource();

// nullptr, without a log line, when the asset does not exist. The caller closes it
// (SDL_RWclose, or a loader that takes it over).
SDL_RWops* Open(const std::string& name);
bool Exists(const std::string& name);
// The whole asset; nullopt, logged with its path, when it cannot be read.
std::optional<std::string> Read(const std::string& name);
std::optional<std::string> Read(const Source& source, const std::string& name);
// The asset parsed as JSON within the nesting limit; nullopt, logged, when it cannot be.
std::optional<Json> ReadJson(const std::string& name);
std::optional<Json> ReadJson(const Source& source, const std::string& name);
// The asset's path for messages (below the asset folder on the desktop).
std::string Describe(const std::string& name);

}  // namespace gf::assets
