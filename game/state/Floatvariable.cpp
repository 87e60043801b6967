/*
 * Changes the shared integer by a signed amount, stopping at the ends of 32 bits, and lists the
 * value and its two operations by name for the type registry.
 */
#include "game/state/Floatvariable.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace glassfire {

void Floatvariable::applyChange(int f) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Added in 64 bits so that overflow shows before narrowing: 2147483647 changed by 1 gives
    // 2147483648 here, and 2147483647 is kept.
    const std::int64_t wanted = std::int64_t(value) + f;
    const auto kept = std::int32_t(std::clamp<std::int64_t>(wanted, Limits::min(), Limits::max()));
    if (kept != wanted) gf::log::Warn("{}: {} changed by {} passes the limit; it stays at {}", assetName(), value, f, kept);
    value = kept;
}

void Floatvariable::Reflect(gf::TypeBuilder<Floatvariable>& t) {
    t.Field("value", &Floatvariable::value)
        .Op("SetValue", &Floatvariable::SetValue)
        .Op("applyChange", &Floatvariable::applyChange);
}

}  // namespace glassfire
