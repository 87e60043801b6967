/*
 * Stamps each overlapping pair with the current step, so that a stale stamp marks a separated
 * pair.
 */
#include "engine/physics/internal/TriggerPairs.h"

#include <algorithm>

namespace gf {

bool TriggerPairs::Touch(std::uint32_t a, std::uint32_t b) {
    // Order does not matter: (7, 3) and (3, 7) both put 3 in the high half and 7 in the low.
    const std::uint64_t key = (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
    auto [it, inserted] = lastSeen_.try_emplace(key, step_);
    // Renews the stamp of a known pair, which EndStep would otherwise drop.
    it->second = step_;
    return inserted;
}

void TriggerPairs::EndStep() { std::erase_if(lastSeen_, [&](const auto& entry) { return entry.second != step_; }); }

}  // namespace gf
