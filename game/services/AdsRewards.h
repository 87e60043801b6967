#pragma once
// Which channels pay which reward: a rewarded video watched to its end raises the
// channels of the pending reward type, in this order, and the listening scenes pay.
//   freecoins: freecoinsEvent, then coinrewardInfo    revivegame: reviveEvent
//   DoubleReward: DRewardEvent    DoubleDailyReward: DDRewardEvent    None: nothing
#include "game/services/AdsService.h"

namespace glassfire {

class GameEvent;

struct AdsRewardChannels {
    GameEvent* reviveEvent = nullptr;
    GameEvent* freecoinsEvent = nullptr;
    GameEvent* coinrewardInfo = nullptr;
    GameEvent* DRewardEvent = nullptr;
    GameEvent* DDRewardEvent = nullptr;

    // A channel the scene left unset is logged and skipped.
    void Raise(rewardtype type) const;
};

}  // namespace glassfire
