/*
 * Turns SDL surfaces into UI textures and frees them. UploadSurface converts a copy to four bytes
 * per pixel and passes it to UploadUiTexture; a null surface or failed conversion gives an empty
 * GlTexture. The caller's surface is left alone.
 */
#include "engine/ui/internal/GlTexture.h"

#include <algorithm>

#include "engine/render/Textures.h"

namespace gf::ui {

GlTexture UploadSurface(SDL_Surface* surface) {
    GlTexture out;
    if (!surface) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    images::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = std::size_t(rgba->w) * 4;
    image.rgba.resize(row * std::size_t(rgba->h));
    // Goes row by row because pitch may exceed width × 4, while the image is tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch), row,
                    &image.rgba[std::size_t(y) * row]);
    SDL_FreeSurface(rgba);
    const UiTexture texture = UploadUiTexture(image);
    return {texture.id, {image.width, image.height}, texture.uvScale};
}

void DeleteTexture(GlTexture& texture) {
    // Without a current context GL can't be called, but the handle is still cleared.
    if (texture.id && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &texture.id);
    texture = GlTexture{};
}

}  // namespace gf::ui
