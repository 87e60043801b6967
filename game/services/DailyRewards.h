#pragma once
// The daily-reward calendar's rules: one day may be claimed every 24 hours; the day after
// a claim offers the next day, after the last day day 1 again, and 48 hours or more
// without a claim start over at day 1. Claims are stored in the preferences:
//   "LastRewardTime"  moment of the last claim (reward clock plus debugTime), round-trip text
//   "LastReward"      the last claimed day (1-based)
//   "DebugTime"       the test offset in whole hours
// and "LastRewardTime_unreadable", where a stored moment that cannot be read is kept.
//
//   first frame        InitializeTimer: clock, debugTime, CheckRewards, onInitialize
//   pause and resume   CheckRewards (after reading the clock again on resume)
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Registry.h"
#include "game/services/DailyRewardsCore.h"
#include "game/services/Reward.h"

namespace glassfire {

class DailyRewards : public DailyRewardsCore<DailyRewards> {
public:
    std::vector<Reward> rewards;    // day d is entry d - 1
    RewardInstant lastRewardTime{};  // as read from the store
    std::int32_t availableReward = 0;  // the day that can be claimed now; 0: none
    std::int32_t lastReward = 0;       // the last claimed day of this cycle; 0: none
    bool keepOpen = true;              // the window opens even when nothing can be claimed
    std::int32_t debugTime = 0;        // hours added to the clock (tests)

    Listeners<int> onClaimPrize;       // told the day, before the claim is stored

    void InitializeTimer();
    void LoadDebugTime();
    void CheckRewards();
    void ClaimPrize();
    // Time left until the next claim; zero or less when a claim is due.
    std::chrono::seconds GetTimeDifference() const;
    // Day d's prize; an empty prize (logged) for a day the calendar does not have.
    Reward GetReward(int day) const;
    void Reset();
    static std::string GetLastRewardTimeKey() { return "LastRewardTime"; }
    static std::string GetLastRewardKey() { return "LastReward"; }
    static std::string GetDebugTimeKey() { return "DebugTime"; }

    static void Reflect(gf::TypeBuilder<DailyRewards>& t);

protected:
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

private:
    RewardInstant ShiftedNow() const { return now + std::chrono::hours(debugTime); }
};

}  // namespace glassfire
