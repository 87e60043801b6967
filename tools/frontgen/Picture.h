#pragma once
// Pictures painted from a function of the pixel and written as PNG files.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace frontgen {

// RGBA from a shader-like function of the pixel centre in 0..1 (y up); 4x supersampled.
bool Paint(const std::string& file, int w, int h, const std::function<glm::vec4(glm::vec2)>& colourAt);
// `top` blended over `below`.
glm::vec4 Over(glm::vec4 top, glm::vec4 below);

}  // namespace frontgen
