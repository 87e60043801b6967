#pragma once
// Picture files under assets/textures as GL textures, loaded on first use and kept. A file
// that cannot be read is reported once and drawn as plain colour.
#include <string>
#include <unordered_map>

#include "engine/ui/internal/GlTexture.h"

namespace gf::ui {

class SpriteCache {
public:
    SpriteCache() = default;
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // nullptr when the file is missing or unreadable.
    const GlTexture* Get(const std::string& sprite);

private:
    std::unordered_map<std::string, GlTexture> textures_;  // id 0: failed, reported
};

}  // namespace gf::ui
