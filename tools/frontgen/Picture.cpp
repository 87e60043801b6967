/*
 * Turns a colour function into a PNG: the function is sampled four times per pixel, the samples
 * are averaged and rounded to 8 bits, and the finished buffer is written in one call. Over stacks
 * layers inside such functions. Both take and return straight alpha, not premultiplied.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace frontgen {

bool Paint(const std::string& file, int w, int h, const std::function<glm::vec4(glm::vec2)>& colourAt) {
    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec4 sum(0.0f);
            for (int s = 0; s < 4; ++s) {
                // Row 0 is the top of the PNG, so y is flipped to run upwards.
                const glm::vec2 p((float(x) + 0.25f + 0.5f * float(s % 2)) / float(w), 1.0f - (float(y) + 0.25f + 0.5f * float(s / 2)) / float(h));
                glm::vec4 c = colourAt(p);
                // Weighted by alpha so that clear samples do not darken an edge: one opaque white
                // and three clear ones give white at alpha 0.25.
                sum += glm::vec4(glm::vec3(c) * c.a, c.a);
            }
            sum *= 0.25f;
            const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* o = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            for (int i = 0; i < 3; ++i) o[i] = std::uint8_t(std::lround(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f));
            o[3] = std::uint8_t(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (!stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4)) {
        std::fprintf(stderr, "frontgen: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.c_str());
    return true;
}

glm::vec4 Over(glm::vec4 top, glm::vec4 below) {
    const float a = top.a + below.a * (1.0f - top.a);
    if (a <= 0.0f) return glm::vec4(0.0f);
    return glm::vec4((glm::vec3(top) * top.a + glm::vec3(below) * below.a * (1.0f - top.a)) / a, a);
}

}  // namespace frontgen
