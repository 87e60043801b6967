/*
 * Adds a signed amount to the balance in 64 bits, then clamps the sum to the 32-bit range:
 * 2147483600 plus 100 is stored as 2147483647, with a warning.
 */
#include "game/save/Coins.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace glassfire {

void AddCoins(AllLevelInfo& record, std::int64_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t wanted = std::int64_t(record.coins) + amount;
    const std::int64_t kept = std::clamp<std::int64_t>(wanted, Limits::min(), Limits::max());
    if (kept != wanted)
        gf::log::Warn("saved record: {} coins added to {} pass the limit; the balance stays at {}", amount, record.coins,
                      kept);
    record.coins = std::int32_t(kept);
}

}  // namespace glassfire
