#pragma once
// What every fuzz target does first with an input: the log kept quiet (an input may log
// thousands of lines) and its history dropped, so a long run stays flat in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace gf::fuzz {

inline std::string Input(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    log::ClearHistory();
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace gf::fuzz
