#include "game/save/FloatText.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace glassfire {

std::string FloatText(float value, const char* what) {
    if (!std::isfinite(value)) {
        gf::log::Error("{} is {}, which JSON cannot hold; written as 0", what, value);
        return "0";
    }
    // fmt's default float form is the shortest one that reads back to the same float.
    // Adding +0 turns -0 into 0: JSON readers take "-0" for the integer 0 anyway.
    return fmt::format("{}", value + 0.0f);
}

}  // namespace glassfire
