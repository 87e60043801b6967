#pragma once
// Decoded RGBA pixels by texture name: PNG files under assets/textures, loaded on first
// use, and pixels registered in code (textures that come inside glTF models). The one
// picture decoder of the engine; Textures.h makes GL textures of them.
#include <memory>
#include <string>
#include <vector>

namespace gf::images {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows from the top, 4 bytes per pixel
};

// Registers pixels under `name` (replacing an earlier image of that name).
void Add(const std::string& name, Image image);
// The image of `name`; nullptr when it is neither registered nor a readable PNG under
// assets/textures (logged once per name).
std::shared_ptr<const Image> Get(const std::string& name);

// Expands 1 to 4 channels of 8 bits to RGBA; false when the layout is unusable.
bool ToRgba(const unsigned char* pixels, int width, int height, int channels, Image& out);
// Writes a PNG file; false with `error` set when the image is empty or the file cannot be written.
bool WritePng(const std::string& file, const Image& image, std::string& error);

}  // namespace gf::images
