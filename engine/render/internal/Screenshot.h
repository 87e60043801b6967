#pragma once
// Reading the drawn frame back and writing it as a PNG.
#include <string>

#include "engine/render/Images.h"

namespace gf::screenshot {

// The current GL framebuffer, rows from the top.
images::Image ReadFramebuffer(int widthPx, int heightPx);
// false with `error` set when the image is empty or the file cannot be written.
bool WritePng(const std::string& file, const images::Image& image, std::string& error);

}  // namespace gf::screenshot
