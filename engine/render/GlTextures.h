#pragma once
// GL textures by name (see Images.h), made on first use: repeat wrap, mipmapped.
#include <string>

#include "engine/render/Gl.h"

namespace gf::gltextures {

// The texture of `name`; the white texture when the name is empty or cannot be loaded.
GLuint Get(const std::string& name);
// One white texel, for untextured draws.
GLuint White();

}  // namespace gf::gltextures
