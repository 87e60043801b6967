/*
 * Keeps the current ads manager in one slot and pays rewards by raising the event channels of a
 * reward type. A finished video's type, stored through RecordPaid, stays in the manager until
 * TakePaidReward consumes it.
 */
#include "game/services/AdsService.h"

#include "engine/core/Log.h"
#include "game/services/AdsRewards.h"
#include "game/services/ServiceSlot.h"
#include "game/state/GameEvent.h"

namespace glassfire {
namespace {

ServiceSlot<AdsService>& Slot() {
    // Built on first use, so a manager can be provided at any point of start-up.
    static ServiceSlot<AdsService> slot;
    return slot;
}

void RaiseChannel(GameEvent* channel, const char* name) {
    if (channel) channel->Raise();
    else gf::log::Error("ads reward: the {} channel is not set; that reward is not paid", name);
}

}  // namespace

const char* RewardTypeName(rewardtype type) {
    switch (type) {
        case rewardtype::freecoins: return "freecoins";
        case rewardtype::revivegame: return "revivegame";
        case rewardtype::DoubleReward: return "DoubleReward";
        case rewardtype::DoubleDailyReward: return "DoubleDailyReward";
        case rewardtype::None: return "None";
    }
    // Reached by a number cast to the enum that matches no enumerator.
    return "?";
}

AdsService* AdsService::Live() { return Slot().live(); }

AdsService& AdsService::Get() {
    static NullAdsService none;
    AdsService* live = Live();
    return live ? *live : none;
}

void AdsService::Provide(AdsService* service, const gf::Object* owner) { Slot().Provide(service, owner); }

void AdsService::Withdraw(const AdsService* service) { Slot().Withdraw(service); }

bool AdsService::TakePaidReward(rewardtype type) {
    // None is refused first because it is also the empty state of paid_ and would otherwise match.
    // Asking for another type leaves the record alone: after DoubleDailyReward was paid,
    // revivegame gets false, and the next ask for DoubleDailyReward still gets true, once.
    if (type == rewardtype::None || paid_ != type) return false;
    paid_ = rewardtype::None;
    return true;
}

void NullAdsService::ShowRewardedVideo() {
    gf::log::Info("ads: no ads manager, so no rewarded video ({} is not paid)", RewardTypeName(_rewardtypenow));
}

void AdsRewardChannels::Raise(rewardtype type) const {
    switch (type) {
        case rewardtype::freecoins:
            // Each channel is checked separately, so an unset freecoinsEvent does not keep
            // coinrewardInfo from being raised.
            RaiseChannel(freecoinsEvent, "freecoinsEvent");
            RaiseChannel(coinrewardInfo, "coinrewardInfo");
            return;
        case rewardtype::revivegame: RaiseChannel(reviveEvent, "reviveEvent"); return;
        case rewardtype::DoubleReward: RaiseChannel(DRewardEvent, "DRewardEvent"); return;
        case rewardtype::DoubleDailyReward: RaiseChannel(DDRewardEvent, "DDRewardEvent"); return;
        case rewardtype::None: return;
    }
    gf::log::Error("ads reward: unknown reward type {}; nothing is paid", int(type));
}

}  // namespace glassfire
