#pragma once
// A world's GL textures by name (pictures and registered images, see Images.h), made on
// first use in the live context: rows bottom first (v = 0 at the picture's bottom),
// mipmapped, repeating, or as UI textures. The one texture path of the world's meshes,
// particles and UI.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"
#include "engine/render/Images.h"
#include "engine/scene/System.h"

namespace gf {

class World;

// A GL texture of `image` in the live context, rows bottom first, repeating; mipmapped or
// sampled linearly from its one level. The caller deletes it. The GL state is left as found.
GLuint UploadTexture(const images::Image& image, bool mipmapped = true);

// A picture the UI draws: its one level in the bottom-left corner of a texture whose sides
// are powers of two, the rest repeating its edge texels, so that sampled clamped it looks
// as the picture alone. Software GL compiles a shader variant per class of texture size and
// per number of levels; so every UI texture samples alike and the UI compiles one.
struct UiTexture {
    GLuint id = 0;
    glm::vec2 uvScale{1.0f};  // takes the picture's texture coordinates (0 to 1) onto the texture
};
// The caller deletes it. The GL state is left as found.
UiTexture UploadUiTexture(const images::Image& image);

class Textures : public System {
public:
    // The world's textures, made on first use.
    static Textures& Of(World& world);
    Textures() = default;
    ~Textures() override;
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The texture of `name`; the white texture when the name is empty or cannot be loaded.
    GLuint Get(const std::string& name);
    // The same as a UI texture (UploadUiTexture).
    UiTexture GetUi(const std::string& name);
    // One white texel, for untextured draws; also a UI texture as it is.
    GLuint White();

private:
    struct Entry {
        GLuint texture = 0;  // 0: the image could not be had (reported once by Images)
        glm::vec2 uvScale{1.0f};
        unsigned generation = 0;
    };
    void Release(Entry& entry);

    std::unordered_map<std::string, Entry> byName_, uiByName_;
    Entry white_;
};

}  // namespace gf
