/*
 * Keeps decoded images in one map by name. Get looks there first and falls back to LoadFile, while
 * Add puts in pixels that code already has, so an image added under a name is found before any
 * file is read. ToRgba stands apart from the map and only converts pixel layouts.
 */
#include "engine/render/Images.h"

#include <map>

#include <stb_image.h>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"

namespace gf::images {
namespace {

std::map<std::string, std::shared_ptr<const Image>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    return cache;
}

std::shared_ptr<const Image> LoadFile(const std::string& name) {
    const std::optional<std::string> bytes = assets::Read("textures/" + name);
    if (!bytes) return nullptr;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoder return RGBA whatever the file holds, so a 2 x 2
    // picture gives 2 * 2 * 4 = 16 bytes.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), int(bytes->size()),
                                                  &w, &h, &channels, 4);
    if (!pixels) {
        log::Error("texture '{}': cannot decode {}: {}", name, assets::Describe("textures/" + name), stbi_failure_reason());
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace

void Add(const std::string& name, Image image) {
    // Code that still holds the earlier image keeps it alive through its shared_ptr; only later
    // Get calls see the new one.
    Cache()[name] = std::make_shared<const Image>(std::move(image));
}

std::shared_ptr<const Image> Get(const std::string& name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    // A failure is kept as nullptr so it is reported once.
    return cache.emplace(name, LoadFile(name)).first->second;
}

bool ToRgba(const unsigned char* pixels, int width, int height, int channels, Image& out) {
    // Rejected input leaves `out` untouched.
    if (!pixels || width <= 0 || height <= 0 || channels < 1 || channels > 4) return false;
    out.width = width;
    out.height = height;
    out.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i) {
        const unsigned char* p = pixels + i * std::size_t(channels);
        unsigned char* o = &out.rgba[i * 4];
        const bool grey = channels <= 2;
        o[0] = p[0];
        o[1] = grey ? p[0] : p[1];
        o[2] = grey ? p[0] : p[2];
        // Two channels are grey and alpha: (200, 128) becomes (200, 200, 200, 128). One or three
        // channels have no alpha and become opaque.
        o[3] = channels == 2 ? p[1] : channels == 4 ? p[3] : 255;
    }
    return true;
}

}  // namespace gf::images
