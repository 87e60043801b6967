#pragma once
// An SDL surface (a rendered label) copied into an OpenGL texture through the render
// layer's one upload (rows bottom first). Needs a current GL context.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace gf::ui {

struct GlTexture {
    GLuint id = 0;
    glm::ivec2 size{0};  // pixels
};

// id 0 when the surface cannot be converted.
GlTexture UploadSurface(SDL_Surface* surface);
// Without a current context the texture went with its context: only forgotten.
void DeleteTexture(GlTexture& texture);

}  // namespace gf::ui
