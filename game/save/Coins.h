#pragma once
// Changing the coin balance of the saved record: it stops at the limits of its 32 bits
// instead of wrapping round (a rich player's win must not make them poor).
#include <cstdint>

#include "game/save/AllLevelInfo.h"

namespace glassfire {

void AddCoins(AllLevelInfo& record, std::int64_t amount);

}  // namespace glassfire
