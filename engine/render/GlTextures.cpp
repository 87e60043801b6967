/*
 * Keeps GL textures in a cache by name, with the context generation in which each entry was
 * filled. A lookup uploads only when that generation is not alive, so after a context change the
 * stale id is overwritten, not deleted. An empty name or a failed load ends at the white texture,
 * which has its own entry outside the cache. A lookup that uploads needs a current context and
 * leaves the new texture bound.
 */
#include "engine/render/GlTextures.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/render/Images.h"

namespace gf::gltextures {
namespace {

struct Entry {
    GLuint texture = 0;
    unsigned generation = 0;
};

std::unordered_map<std::string, Entry>& Cache() {
    static std::unordered_map<std::string, Entry> cache;
    return cache;
}

GLuint Upload(const images::Image& image) {
    // Images list rows from the top; GL's first row is the bottom (texture v = 0).
    std::vector<unsigned char> flipped(image.rgba.size());
    const std::size_t row = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row, &flipped[std::size_t(y) * row]);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

}  // namespace

GLuint White() {
    static Entry white;
    if (!gl::Alive(white.generation)) {
        images::Image pixel;
        pixel.width = pixel.height = 1;
        pixel.rgba = {255, 255, 255, 255};
        white.texture = Upload(pixel);
        white.generation = gl::Generation();
    }
    return white.texture;
}

GLuint Get(const std::string& name) {
    if (name.empty()) return White();
    Entry& e = Cache()[name];
    if (!gl::Alive(e.generation)) {
        const auto image = images::Get(name);
        // A failed load stores 0 with the current generation, so the image is not looked up again
        // while this context lives.
        e.texture = image ? Upload(*image) : 0;
        e.generation = gl::Generation();
    }
    return e.texture ? e.texture : White();
}

}  // namespace gf::gltextures
