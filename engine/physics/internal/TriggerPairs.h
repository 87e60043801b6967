#pragma once
// Which collider pairs overlap, from one physics step to the next, so that an entry is
// reported once and a new entry after leaving is reported again.
#include <cstdint>
#include <unordered_map>

namespace gf {

class TriggerPairs {
public:
    void BeginStep() { ++step_; }
    // The pair overlaps in this step; true when it did not in the previous one.
    bool Touch(std::uint32_t a, std::uint32_t b);
    // Forgets the pairs not touched in this step (they have separated).
    void EndStep();

private:
    std::unordered_map<std::uint64_t, std::uint64_t> lastSeen_;  // pair key -> step
    std::uint64_t step_ = 0;
};

}  // namespace gf
