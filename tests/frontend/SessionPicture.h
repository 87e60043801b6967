#pragma once
// A screenshot of a driven windowed run, read back as RGBA pixels.
#include <cstddef>
#include <string>
#include <vector>

#include <stb_image.h>

#include "tests/frontend/GameSession.h"

namespace glassfire::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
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
