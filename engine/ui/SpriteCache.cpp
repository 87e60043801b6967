/*
 * Loads UI sprites from the textures asset folder on first request and keeps them until the cache
 * is destroyed. A failed load is stored too, with texture id 0, so it is reported once and later
 * requests just get null.
 */
#include "engine/ui/internal/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace gf::ui {

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_) DeleteTexture(texture);
}

const GlTexture* SpriteCache::Get(const std::string& sprite) {
    auto it = textures_.find(sprite);
    if (it == textures_.end()) {
        const std::string file = paths::Asset("textures/" + sprite);
        SDL_Surface* surface = IMG_Load(file.c_str());
        GlTexture texture = UploadSurface(surface);
        if (!texture.id) log::Error("UI sprite '{}' cannot be read ({}); drawn as plain colour", file, IMG_GetError());
        if (surface) SDL_FreeSurface(surface);
        it = textures_.emplace(sprite, texture).first;
    }
    return it->second.id ? &it->second : nullptr;
}

}  // namespace gf::ui
