#include "engine/render/Textures.h"

#include <algorithm>
#include <vector>

#include "engine/scene/World.h"

namespace gf {

GLuint UploadTexture(const images::Image& image, bool mipmapped) {
    // Images list rows from the top; GL's first row is the bottom (texture v = 0).
    std::vector<unsigned char> flipped(image.rgba.size());
    const std::size_t row = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row, &flipped[std::size_t(y) * row]);
    GLint oldTexture = 0, oldAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The UI paints in the middle of others' GL state: leave it as found.
    glBindTexture(GL_TEXTURE_2D, GLuint(oldTexture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
    return texture;
}

Textures& Textures::Of(World& world) {
    Textures* textures = world.GetSystem<Textures>();
    return textures ? *textures : world.AddSystem<Textures>();
}

Textures::~Textures() {
    for (auto& [name, entry] : byName_) Release(entry);
    Release(white_);
}

void Textures::Release(Entry& entry) {
    // Without the context they were made in, the textures went with it.
    if (entry.texture && gl::Alive(entry.generation)) glDeleteTextures(1, &entry.texture);
    entry = Entry{};
}

GLuint Textures::White() {
    if (!gl::Alive(white_.generation)) {
        images::Image pixel;
        pixel.width = pixel.height = 1;
        pixel.rgba = {255, 255, 255, 255};
        white_.texture = UploadTexture(pixel);
        white_.generation = gl::Generation();
    }
    return white_.texture;
}

GLuint Textures::Get(const std::string& name) {
    if (name.empty()) return White();
    Entry& e = byName_[name];
    if (!gl::Alive(e.generation)) {
        const auto image = images::Get(name);
        e.texture = image ? UploadTexture(*image) : 0;
        e.generation = gl::Generation();
    }
    return e.texture ? e.texture : White();
}

}  // namespace gf
