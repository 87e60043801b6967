/*
 * Works out which calendar day can be claimed from the stored moment and day of the last claim,
 * and stores new claims. CheckRewards reads the preferences again each time and sets
 * availableReward and lastReward from them; ClaimPrize writes the preferences and then runs
 * CheckRewards, so the fields follow the store. Times are compared on now plus debugTime, so the
 * clock must be read and debugTime loaded first, as InitializeTimer does.
 */
#include "game/services/DailyRewards.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/services/ComebackReminder.h"

namespace glassfire {
namespace {

constexpr const char* kUnreadableTimeKey = "LastRewardTime_unreadable";

}  // namespace

std::string Reward::Describe() const {
    // GunReward 0 means no gun; a prize with neither reads "0 coins".
    if (GunReward != 0 && CoinReward != 0) return fmt::format("gun {} and {} coins", GunReward, CoinReward);
    if (GunReward != 0) return fmt::format("gun {}", GunReward);
    return fmt::format("{} coins", CoinReward);
}

void DailyRewards::Reflect(gf::TypeBuilder<DailyRewards>& t) {
    using Core = DailyRewardsCore<DailyRewards>;
    t.Field("isSingleton", static_cast<bool DailyRewards::*>(&Core::isSingleton))
        .Field("errorMessage", static_cast<std::string DailyRewards::*>(&Core::errorMessage))
        .Field("isErrorConnect", static_cast<bool DailyRewards::*>(&Core::isErrorConnect))
        .Field("rewards", &DailyRewards::rewards)
        .Field("availableReward", &DailyRewards::availableReward)
        .Field("lastReward", &DailyRewards::lastReward)
        .Field("keepOpen", &DailyRewards::keepOpen)
        .Field("debugTime", &DailyRewards::debugTime)
        .Op("InitializeTimer", &DailyRewards::InitializeTimer)
        .Op("CheckRewards", &DailyRewards::CheckRewards)
        .Op("ClaimPrize", &DailyRewards::ClaimPrize)
        .Op("Reset", &DailyRewards::Reset);
}

void DailyRewards::OnStart() {
    // A later copy that is not the live instance must not start the calendar or tell listeners.
    if (IsLive()) InitializeTimer();
}

void DailyRewards::OnApplicationPause(bool paused) {
    // Going into a pause, the last clock reading is recent enough; on resume it may be hours old.
    if (!paused) RefreshTime();
    CheckRewards();
}

void DailyRewards::InitializeTimer() {
    InitializeDate();
    if (isErrorConnect) {
        onInitialize.Tell(true, errorMessage);
        return;
    }
    // debugTime comes before CheckRewards, which uses it, and the listeners come last because they
    // read its results.
    LoadDebugTime();
    CheckRewards();
    onInitialize.Tell(false, "");
}

void DailyRewards::LoadDebugTime() { debugTime = gf::Preferences::Instance().GetInt(GetDebugTimeKey(), 0); }

void DailyRewards::CheckRewards() {
    gf::Preferences& prefs = gf::Preferences::Instance();
    const std::string text = prefs.GetString(GetLastRewardTimeKey());
    lastReward = prefs.GetInt(GetLastRewardKey(), 0);
    if (lastReward < 0) {
        gf::log::Error("daily reward: the stored last day {} is below 1; taken as none", lastReward);
        lastReward = 0;
    }
    if (text.empty()) {
        availableReward = 1;  // the first claim ever
        return;
    }
    const std::optional<RewardInstant> parsed = ParseRoundTrip(text);
    if (!parsed) {
        // Kept for a look later; the calendar starts again rather than never paying.
        prefs.SetString(kUnreadableTimeKey, text);
        prefs.DeleteKey(GetLastRewardTimeKey());
        gf::log::Error("daily reward: the stored claim time \"{}\" cannot be read; kept under \"{}\", day 1 is offered",
                       text.substr(0, 64), kUnreadableTimeKey);
        availableReward = 1;
        lastReward = 0;
        return;
    }
    lastRewardTime = *parsed;
    const auto elapsed = std::chrono::duration_cast<std::chrono::hours>(ShiftedNow() - lastRewardTime);
    gf::log::Info(" Last claim was {} hours ago.", elapsed.count());
    if (ShiftedNow() < lastRewardTime) {
        // A clock set back is no time that passed: nothing until the claim is a day old.
        gf::log::Warn("daily reward: the clock reads before the last claim; nothing can be claimed");
        availableReward = 0;
        return;
    }
    // Hours are cut to whole days: 23 hours give 0 and no claim, 24 to 47 give 1 and the next day,
    // 48 give 2 and a fresh start.
    const long long days = elapsed.count() / 24;
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        // With 7 rewards, lastReward 7 leads back to day 1 and lastReward 3 on to day 4.
        if (lastReward >= int(rewards.size())) {
            availableReward = 1;  // the cycle is complete (or stored beyond this calendar)
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            gf::log::Info(" Player can claim prize {}", availableReward);
        }
    } else {
        availableReward = 1;
        lastReward = 0;
        gf::log::Info(" Prize reset ");
    }
}

void DailyRewards::ClaimPrize() {
    if (availableReward < 1) {
        CheckRewards();
        return;
    }
    // Listeners run while the store still holds the previous claim and availableReward still names
    // the day being paid.
    onClaimPrize.Tell(availableReward);
    gf::log::Info(" Reward [{}] Claimed!", GetReward(availableReward).Describe());
    gf::Preferences& prefs = gf::Preferences::Instance();
    const RewardInstant claimed = ShiftedNow();
    prefs.SetInt(GetLastRewardKey(), availableReward);
    prefs.SetString(GetLastRewardTimeKey(), FormatRoundTrip(claimed, DeviceService::Get().LocalOffsetSeconds(now)));
    // The stored moment includes this offset, so both are saved together and a later run compares
    // on the same shifted clock.
    prefs.SetInt(GetDebugTimeKey(), debugTime);
    if (ComebackReminder* reminder = ComebackReminder::_instance.get()) reminder->ScheduleAfterClaim(claimed - std::chrono::hours(debugTime));
    else gf::log::Info("daily reward: no reminder scheduler in this run; no come-back reminder");
    // The claim just stored is zero hours old, so this sets availableReward to 0 and a second call
    // pays nothing.
    CheckRewards();
}

std::chrono::seconds DailyRewards::GetTimeDifference() const {
    // A claim 20 hours old gives 4 hours. While no claim has been read, lastRewardTime is the
    // clock's epoch, so once the clock is set the result is far below zero.
    return std::chrono::duration_cast<std::chrono::seconds>(lastRewardTime - ShiftedNow() + std::chrono::hours(24));
}

Reward DailyRewards::GetReward(int day) const {
    if (day >= 1 && day <= int(rewards.size())) return rewards[std::size_t(day - 1)];
    gf::log::Error("{}: the calendar has days 1 to {}; day {} has no prize", gameObject().path(), rewards.size(), day);
    return {};
}

// Clears the store only: the fields keep their values until the next CheckRewards, and debugTime
// until LoadDebugTime.
void DailyRewards::Reset() {
    gf::Preferences& prefs = gf::Preferences::Instance();
    prefs.DeleteKey(GetLastRewardKey());
    prefs.DeleteKey(GetLastRewardTimeKey());
    prefs.DeleteKey(GetDebugTimeKey());
}

}  // namespace glassfire
