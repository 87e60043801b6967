/*
 * Shows the reward calendar as a window and passes the player's claim to the DailyRewards on the
 * same object. OnStart makes one DailyRewardUI cell per reward, and UpdateUI repaints cells and
 * buttons from a fresh CheckRewards. A claim goes from doreward to ClaimPrize, which calls back
 * into OnClaimPrize for the message before doreward repaints. OnUpdate reads the clock and runs
 * the countdown while readyToClaim is false; once a day can be claimed, that flag keeps the window
 * from being repainted on every frame.
 */
#include "game/services/DailyRewardsInterface.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/services/AdsService.h"
#include "game/services/DailyRewardUI.h"
#include "game/services/DailyRewards.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/StringVariable.h"

namespace glassfire {

void DailyRewardsInterface::Reflect(gf::TypeBuilder<DailyRewardsInterface>& t) {
    t.Field("canvas", &DailyRewardsInterface::canvas)
        .Field("dailyRewardPrefab", &DailyRewardsInterface::dailyRewardPrefab)
        .Field("_scrollBar", &DailyRewardsInterface::_scrollBar)
        .Field("panelReward", &DailyRewardsInterface::panelReward)
        .Field("buttonClaim", &DailyRewardsInterface::buttonClaim)
        .Field("buttonClose", &DailyRewardsInterface::buttonClose)
        .Field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow)
        .Field("buttonDoubleRewardVideo", &DailyRewardsInterface::buttonDoubleRewardVideo)
        .Field("textTimeDue", &DailyRewardsInterface::textTimeDue)
        .Field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup)
        .Field("scrollRect", &DailyRewardsInterface::scrollRect)
        .Field("readyToClaim", &DailyRewardsInterface::readyToClaim)
        .Field("RewardGunNo", &DailyRewardsInterface::RewardGunNo)
        .Field("RewardCoinsCount", &DailyRewardsInterface::RewardCoinsCount)
        .Field("infomsg", &DailyRewardsInterface::infomsg)
        .Field("DoubleRewardBtn", &DailyRewardsInterface::DoubleRewardBtn)
        .Op("doreward", &DailyRewardsInterface::doreward)
        .Op("ClosedoubleClaim", &DailyRewardsInterface::ClosedoubleClaim)
        .Op("Open", &DailyRewardsInterface::Open)
        .Op("Close", &DailyRewardsInterface::Close);
}

void DailyRewardsInterface::OnCreate() {
    // Hidden until OnInitialize or Open shows it.
    SetShown(canvas, false);
    dailyRewards = GetComponent<DailyRewards>();
    if (!dailyRewards) gf::log::Error("{}: DailyRewardsInterface needs a DailyRewards on its object", gameObject().path());
}

void DailyRewardsInterface::OnEnable() {
    if (!dailyRewards) return;
    // Both listeners are registered under this, so OnDisable can remove them and enabling again
    // does not make them run twice. The held reference is tested because the component may be gone
    // when the call comes.
    dailyRewards->onClaimPrize.Add(this, [self = gf::Ref<DailyRewardsInterface>(this)](int day) {
        if (self) self->OnClaimPrize(day);
    });
    dailyRewards->onInitialize.Add(this, [self = gf::Ref<DailyRewardsInterface>(this)](bool error, const std::string& message) {
        if (self) self->OnInitialize(error, message);
    });
}

void DailyRewardsInterface::OnDisable() {
    if (!dailyRewards) return;
    dailyRewards->onClaimPrize.Remove(this);
    dailyRewards->onInitialize.Remove(this);
}

void DailyRewardsInterface::OnStart() {
    // The cells must be there before UpdateUI paints them. If onInitialize was told before this
    // point, its UpdateUI found no cells, and the call below makes up for it.
    InitializeDailyRewardsUI();
    SetShown(buttonClose, false);
    SetShown(DoubleRewardBtn, AdsService::Get().RewardedVideoReady());
    UpdateUI();
}

void DailyRewardsInterface::OnUpdate() {
    if (!dailyRewards) return;
    // The clock is read before the countdown, which works out the time left from it.
    dailyRewards->TickTime();
    CheckTimeDifference();
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
    if (!dailyRewards || !dailyRewardsGroup) {
        gf::log::Error("{}: DailyRewardsInterface needs dailyRewards and dailyRewardsGroup to make its cells", gameObject().path());
        return;
    }
    for (int d = 1; d <= int(dailyRewards->rewards.size()); ++d) {
        gf::GameObject* copy = world().Instantiate(dailyRewardPrefab, dailyRewardsGroup.get());
        DailyRewardUI* cell = copy ? copy->GetComponent<DailyRewardUI>() : nullptr;
        if (!cell) {
            gf::log::Error("{}: the cell template makes no DailyRewardUI; the calendar shows no day {}", gameObject().path(), d);
            if (copy) world().Destroy(copy);
            continue;
        }
        // Depth stays 1: a flat scale would leave the cell's placement without an inverse.
        copy->transform().localScale = glm::vec3(1.0f);
        // Initialize writes the cell's texts from day and reward, so both are set before it.
        cell->day = d;
        cell->reward = dailyRewards->GetReward(d);
        cell->Initialize();
        // Added in day order, which SnapToReward relies on when it uses lastReward as an index.
        dailyRewardsUI.push_back(gf::Ref<DailyRewardUI>(cell));
    }
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    dailyRewards->CheckRewards();
    // Hidden first, then shown again by the claimable cell if its prize has coins.
    SetShown(buttonDoubleRewardVideo, false);
    const int available = dailyRewards->availableReward;
    const int last = dailyRewards->lastReward;
    bool claimable = false;
    for (const gf::Ref<DailyRewardUI>& cell : dailyRewardsUI) {
        if (!cell) continue;
        // An availableReward of 0 matches no cell, because days start at 1. With availableReward 4
        // and lastReward 3, days 1 to 3 are claimed, day 4 is claimable and the rest are not yet
        // available.
        if (cell->day == available) {
            cell->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            if (cell->reward.CoinReward >= 1) SetShown(buttonDoubleRewardVideo, true);
            if (RewardGunNo) RewardGunNo->SetValue(cell->reward.GunReward);
            if (RewardCoinsCount) RewardCoinsCount->SetValue(cell->reward.CoinReward);
            claimable = true;
        } else if (cell->day <= last) {
            cell->state = DailyRewardState::CLAIMED;
            SetShown(buttonDoubleRewardVideo, false);
        } else {
            cell->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        }
        cell->Refresh();
    }
    SetShown(buttonClaim, claimable);
    SetShown(buttonClose, !claimable);
    if (claimable) {
        SnapToReward();
        if (textTimeDue) textTimeDue->text = "You can claim your reward!";
    }
    // False lets CheckTimeDifference go on counting down; true stops it until the claim is made.
    readyToClaim = claimable;
}

void DailyRewardsInterface::doreward() {
    if (!dailyRewards) return;
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    if (!dailyRewards) return;
    const Reward reward = dailyRewards->GetReward(day);
    std::string text;
    if (reward.CoinReward > 0 && reward.GunReward > 0) text = "Combo of a Gun and Coins Rewarded";
    else if (reward.CoinReward > 0) text = std::to_string(reward.CoinReward) + "Coins Rewarded";
    else if (reward.GunReward > 0) text = "A Gun Rewarded";
    // An empty prize leaves the old message in infomsg, but the panel is still raised.
    if (!text.empty() && infomsg) infomsg->SetValue(text);
    if (panelReward) panelReward->Raise();
    else gf::log::Error("{}: DailyRewardsInterface.panelReward is not set; the reward is not shown", gameObject().path());
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string&) {
    if (error || !dailyRewards) return;
    UpdateUI();
    // UpdateUI has just run CheckRewards, so availableReward is current here.
    const bool open = dailyRewards->keepOpen || dailyRewards->availableReward > 0;
    SetShown(canvas, open);
    if (open && _scrollBar) _scrollBar->SetVerticalNormalizedPosition(0.0f);
    SnapToReward();
    CheckTimeDifference();
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim || !dailyRewards) return;
    const std::chrono::seconds left = dailyRewards->GetTimeDifference();
    if (left.count() > 0) {
        if (textTimeDue)
            textTimeDue->text = fmt::format("Come back in {} for your next reward", DailyRewards::GetFormattedTime(left));
        return;
    }
    // UpdateUI overwrites this with whether a cell can in fact be claimed.
    readyToClaim = true;
    UpdateUI();
    SnapToReward();
}

void DailyRewardsInterface::SnapToReward() {
    if (!dailyRewards || dailyRewardsUI.empty()) return;
    // Cells may have been made in this same frame, so the layout is worked out before the view is
    // scrolled.
    gf::ui::UpdateLayout(world());
    // lastReward counts from 1, so as an index it points at the day after the last claimed one: 3
    // gives the cell of day 4 when no cell was skipped. After the final day it is held at the last
    // cell.
    const int i = std::min(dailyRewards->lastReward, int(dailyRewardsUI.size()) - 1);
    gf::log::Warn("warning {}", i);
    if (i < 1 || !scrollRect || !scrollRect->content || !dailyRewardsUI[std::size_t(i)]) return;
    const auto& siblings = scrollRect->content->gameObject().children();
    const auto at = std::find(siblings.begin(), siblings.end(), &dailyRewardsUI[std::size_t(i)]->gameObject());
    if (at == siblings.end()) return;
    // The position is the cell's place among its siblings: index 3 of 7 gives about 0.43.
    scrollRect->SetVerticalNormalizedPosition(float(at - siblings.begin()) / float(siblings.size()));
}

void DailyRewardsInterface::ClosedoubleClaim() {
    // Without a video ready the buttons stay as they are.
    if (!AdsService::Get().RewardedVideoReady()) return;
    SetShown(buttonClose, true);
    SetShown(buttonClaim, false);
    SetShown(DoubleRewardBtn, false);
}

void DailyRewardsInterface::Open() {
    // Repainted before the canvas is shown, so the player does not see old cell states.
    UpdateUI();
    SetShown(canvas, true);
    CheckTimeDifference();
}

void DailyRewardsInterface::Close() { SetShown(canvas, false); }

void DailyRewardsInterface::SetShown(const gf::Ref<gf::GameObject>& object, bool shown) {
    // An unset reference is skipped, so a scene may leave out an object that is shown or hidden
    // through here.
    if (object) object->SetActive(shown);
}

}  // namespace glassfire
