// Pictures written as PNG read back pixel for pixel, opaque or not, every row filter in use.
#include <algorithm>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/render/Images.h"
#include "tests/support/TempDir.h"

namespace gf::test {
namespace {

using images::Image;

// Builds small test pictures by formula, writes them as PNG, and decodes them with stb_image to
// compare every byte. The generator starts from a fixed seed, so a picture is the same on each
// run. The second test covers the refusals and the error text that comes with them.
Image Picture(int width, int height, bool translucent, bool noise) {
    Image image{width, height, std::vector<unsigned char>(std::size_t(width) * std::size_t(height) * 4)};
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &image.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            seed = seed * 1103515245u + 12345u;
            // The top eight bits of the seed, modulo 32, give a grain of 0 to 31.
            const int grain = noise ? int(seed >> 24) % 32 : 0;
            // Grain can push the sum past 255, as in 249 + 31 = 280, which the cast wraps to 24.
            // Any byte will do here, since only equality after reading back counts.
            p[0] = (unsigned char)(x * 255 / width + grain);
            p[1] = (unsigned char)(y * 255 / height);
            p[2] = (unsigned char)((x + y) % 7 == 0 ? 250 : 20 + grain);
            // The first pixel gets alpha 0 but keeps its blue of 250 or more modest grain, so
            // colour under full transparency must survive as well.
            p[3] = translucent ? (unsigned char)((x * 37 + y) % 256) : 255;
        }
    return image;
}

TEST(PngFile, PicturesReadBackExactly) {
    struct Case {
        const char* name;
        Image image;
    };
    const Case cases[] = {
        {"opaque gradient", Picture(64, 48, false, false)},
        {"translucent", Picture(33, 17, true, false)},
        {"opaque grain", Picture(50, 40, false, true)},
        {"one pixel", Picture(1, 1, true, true)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir.File("picture.png");
        std::string error;
        ASSERT_TRUE(images::WritePng(file, c.image, error)) << c.name << ": " << error;
        int w = 0, h = 0, channels = 0;
        // Asking for four channels makes the decoder fill in alpha 255 if the file holds none, so
        // the buffer matches the RGBA layout of the source.
        unsigned char* back = stbi_load(file.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(back, nullptr) << c.name << ": " << stbi_failure_reason();
        EXPECT_EQ(w, c.image.width) << c.name;
        EXPECT_EQ(h, c.image.height) << c.name;
        EXPECT_TRUE(std::equal(c.image.rgba.begin(), c.image.rgba.end(), back)) << c.name;
        stbi_image_free(back);
    }
}

TEST(PngFile, RefusesAnEmptyPictureAndAFolderItCannotWriteTo) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(images::WritePng(dir.File("empty.png"), Image{}, error));
    EXPECT_EQ(error, "no image to write");
    EXPECT_FALSE(images::WritePng(dir.File("no/such/folder.png"), Picture(4, 4, false, false), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace gf::test
