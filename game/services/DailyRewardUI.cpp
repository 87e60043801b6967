/*
 * Fills one calendar cell from values its owner sets. DailyRewardsInterface sets day and reward
 * and calls Initialize once for the texts and the picture, then sets state and calls Refresh
 * whenever it repaints the calendar. Both methods log an error and leave the cell as it is when a
 * widget they need is not set.
 */
#include "game/services/DailyRewardUI.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace glassfire {

void DailyRewardUI::Reflect(gf::TypeBuilder<DailyRewardUI>& t) {
    t.Field("showRewardName", &DailyRewardUI::showRewardName)
        .Field("textDay", &DailyRewardUI::textDay)
        .Field("textReward", &DailyRewardUI::textReward)
        .Field("imageRewardBackground", &DailyRewardUI::imageRewardBackground)
        .Field("imageReward", &DailyRewardUI::imageReward)
        .Field("colorClaim", &DailyRewardUI::colorClaim)
        .Field("day", &DailyRewardUI::day)
        .Field("state", &DailyRewardUI::state)
        .Op("Initialize", &DailyRewardUI::Initialize)
        .Op("Refresh", &DailyRewardUI::Refresh);
}

void DailyRewardUI::OnCreate() {
    // Taken from the prize picture but applied by Refresh to the background; without a picture it
    // stays white.
    if (imageReward) colorUnclaimed_ = imageReward->color;
}

void DailyRewardUI::Initialize() {
    if (!textDay || !textReward || !imageReward) {
        gf::log::Error("{}: DailyRewardUI needs textDay, textReward and imageReward; the cell stays blank", gameObject().path());
        return;
    }
    textDay->text = fmt::format("Day {}", day);
    // A combined prize shows its unit text alone. With UnvielCoinReward "50" and unit "Coins", a
    // coins-only prize reads "50 Coins" if showRewardName is set, else "50".
    if (reward.CoinReward > 0 && reward.GunReward > 0) textReward->text = reward.unit;
    else if (reward.CoinReward > 0) textReward->text = showRewardName ? reward.UnvielCoinReward + " " + reward.unit : reward.UnvielCoinReward;
    else textReward->text = reward.UnvielCoinReward;
    imageReward->sprite = reward.sprite;
}

void DailyRewardUI::Refresh() {
    if (!imageRewardBackground) {
        gf::log::Error("{}: DailyRewardUI.imageRewardBackground is not set; the day's state is not shown", gameObject().path());
        return;
    }
    imageRewardBackground->color = state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed_ : colorClaim;
}

}  // namespace glassfire
