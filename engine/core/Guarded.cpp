#include "engine/core/Guarded.h"

#include <exception>

#include "engine/core/Log.h"

namespace gf {

void LogCurrentException(std::string_view who) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            log::Error("{} threw: {}", who, e.what());
        } catch (...) {
            log::Error("{} threw an unknown exception", who);
        }
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be said.
    }
}

}  // namespace gf
