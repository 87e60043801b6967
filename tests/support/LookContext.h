#pragma once
// The windowed look tests run on both GL contexts the game draws on: ctest runs each of
// them twice, the "Gles." copy with GF_LOOK_GLES=1 for an OpenGL ES 3.0 context.
#include <cstdlib>
#include <string_view>

namespace gf::test {

inline bool LookOnGles() {
    const char* value = std::getenv("GF_LOOK_GLES");
    return value && std::string_view(value) == "1";
}

}  // namespace gf::test
