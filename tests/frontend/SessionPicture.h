#pragma once
// A screenshot of a driven windowed run, read back as RGBA pixels.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <stb_image.h>

#include "tests/frontend/GameSession.h"

namespace glassfire::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows from the top

    // Relative luminance (0..1) of a pixel, sRGB decoded, as contrast ratios use it.
    double RelativeLuminance(std::size_t pixel) const {
        const auto linear = [](unsigned char channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const unsigned char* c = &rgba[pixel * 4];
        return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
    }
    // Pixel index of (x, y) in pixels from the bottom-left, as the driver gives positions.
    std::size_t At(int x, int y) const { return std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x); }
};

// Empty (width 0) when the run wrote no readable picture.
inline Picture Shot(Session& s, const std::string& file) {
    s.Ok({{"op", "screenshot"}, {"file", file}});
    Picture p;
    int channels = 0;
    if (unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4)) {
        p.rgba.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

}  // namespace glassfire::test
