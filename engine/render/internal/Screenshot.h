#pragma once
// Reading the drawn frame back (Images.h writes it as a PNG).
#include "engine/render/Images.h"

namespace gf::screenshot {

// The current GL framebuffer, rows from the top.
images::Image ReadFramebuffer(int widthPx, int heightPx);

}  // namespace gf::screenshot
