#include "engine/render/Textures.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/scene/World.h"

namespace gf {

namespace {

// The next mipmap level: each texel the mean of the 2x2 (at an odd edge 1x2 or 2x1) below it.
images::Image HalfSize(const images::Image& level) {
    images::Image half;
    half.width = std::max(1, level.width / 2);
    half.height = std::max(1, level.height / 2);
    half.rgba.resize(std::size_t(half.width) * std::size_t(half.height) * 4);
    const int sx = level.width > 1 ? 2 : 1, sy = level.height > 1 ? 2 : 1;
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < sy; ++dy)
                    for (int dx = 0; dx < sx; ++dx)
                        sum += level.rgba[(std::size_t(y * sy + dy) * std::size_t(level.width) + std::size_t(x * sx + dx)) * 4 + std::size_t(c)];
                const int n = sx * sy;
                half.rgba[(std::size_t(y) * std::size_t(half.width) + std::size_t(x)) * 4 + std::size_t(c)] = (unsigned char)((sum + n / 2) / n);
            }
    return half;
}

}  // namespace

GLuint UploadTexture(const images::Image& image, bool mipmapped) {
    // Images list rows from the top; GL's first row is the bottom (texture v = 0).
    images::Image flipped{image.width, image.height, std::vector<unsigned char>(image.rgba.size())};
    const std::size_t row = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row, &flipped.rgba[std::size_t(y) * row]);
    GLint oldTexture = 0, oldAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.rgba.data());
    // Mipmaps made here rather than by glGenerateMipmap: a software renderer compiles a blit
    // program for that on first use, which cost more than a whole first frame.
    int level = 0;
    for (images::Image at = std::move(flipped); mipmapped && (at.width > 1 || at.height > 1);) {
        at = HalfSize(at);
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, at.width, at.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, at.rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The UI paints in the middle of others' GL state: leave it as found.
    glBindTexture(GL_TEXTURE_2D, GLuint(oldTexture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
    return texture;
}

UiTexture UploadUiTexture(const images::Image& image) {
    if (image.width < 1 || image.height < 1) return {};
    const int width = int(std::bit_ceil(unsigned(image.width))), height = int(std::bit_ceil(unsigned(image.height)));
    // Rows from the top, as images list them: the picture's rows come last, so that they
    // are the texture's first.
    images::Image padded{width, height, std::vector<unsigned char>(std::size_t(width) * std::size_t(height) * 4)};
    const int rowsAbove = height - image.height;
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = &image.rgba[std::size_t(std::max(y - rowsAbove, 0)) * std::size_t(image.width) * 4];
        unsigned char* to = &padded.rgba[std::size_t(y) * std::size_t(width) * 4];
        std::copy_n(from, std::size_t(image.width) * 4, to);
        for (int x = image.width; x < width; ++x) std::copy_n(from + std::size_t(image.width - 1) * 4, 4, to + std::size_t(x) * 4);
    }
    return {UploadTexture(padded, false), glm::vec2(image.width, image.height) / glm::vec2(width, height)};
}

Textures& Textures::Of(World& world) {
    Textures* textures = world.GetSystem<Textures>();
    return textures ? *textures : world.AddSystem<Textures>();
}

Textures::~Textures() {
    for (auto& [name, entry] : byName_) Release(entry);
    for (auto& [name, entry] : uiByName_) Release(entry);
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

UiTexture Textures::GetUi(const std::string& name) {
    if (name.empty()) return {White()};
    Entry& e = uiByName_[name];
    if (!gl::Alive(e.generation)) {
        const auto image = images::Get(name);
        const UiTexture made = image ? UploadUiTexture(*image) : UiTexture{};
        e.texture = made.id;
        e.uvScale = made.uvScale;
        e.generation = gl::Generation();
    }
    return e.texture ? UiTexture{e.texture, e.uvScale} : UiTexture{White()};
}

}  // namespace gf
