#pragma once
// An SDL surface (a rendered label) copied into a UI texture of the render layer (rows bottom
// first, sides padded to powers of two: Textures.h). Needs a current GL context.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace gf::ui {

struct GlTexture {
    GLuint id = 0;
    glm::ivec2 size{0};  // pixels of the label
    glm::vec2 uvScale{1.0f};  // takes the label's texture coordinates onto the padded texture
};

// id 0 when the surface cannot be converted.
GlTexture UploadSurface(SDL_Surface* surface);
// Without a current context the texture went with its context: only forgotten.
void DeleteTexture(GlTexture& texture);

}  // namespace gf::ui
