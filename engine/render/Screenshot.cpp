/*
 * Reads the bound framebuffer into an opaque RGBA image, top row first. GL hands rows over bottom
 * first, so they are copied in reverse: at height 3, row 0 comes from row 2. A size of zero or
 * less gives an empty image.
 */
#include "engine/render/internal/Screenshot.h"

#include <algorithm>

#include "engine/render/Gl.h"

namespace gf::screenshot {

images::Image ReadFramebuffer(int widthPx, int heightPx) {
    images::Image image;
    if (widthPx <= 0 || heightPx <= 0) return image;
    image.width = widthPx;
    image.height = heightPx;
    std::vector<unsigned char> bottomUp(std::size_t(widthPx) * std::size_t(heightPx) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    const std::size_t row = std::size_t(widthPx) * 4;
    for (int y = 0; y < heightPx; ++y)
        std::copy_n(&bottomUp[std::size_t(heightPx - 1 - y) * row], row, &image.rgba[std::size_t(y) * row]);
    // The window has no use for alpha; a PNG viewer would show holes.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace gf::screenshot
