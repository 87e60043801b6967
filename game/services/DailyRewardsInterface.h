#pragma once
// The daily-reward window on the DailyRewards object: a cell per calendar day, the claim
// button while a day can be claimed, else a countdown to the next one and a close button,
// and the double-reward button while a video is there to double the coins.
//
//   created      window hidden
//   enabled      listens to the calendar's claims and initialisation
//   first frame  cells made from the template; double-reward button only with a video
//   every frame  clock read, countdown shown, the window switches when a claim falls due
//
// The claimable day's gun and coins are written into RewardGunNo and RewardCoinsCount,
// which the menu pays from.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"

namespace gf {
class ScrollRect;
class Text;
}  // namespace gf

namespace glassfire {

class DailyRewards;
class DailyRewardUI;
class Floatvariable;
class GameEvent;
class StringVariable;

class DailyRewardsInterface : public gf::Component {
public:
    gf::Ref<gf::GameObject> canvas;        // the window
    gf::Prefab dailyRewardPrefab;          // the cell template
    gf::Ref<gf::ScrollRect> _scrollBar;    // set back to its start when the window opens
    GameEvent* panelReward = nullptr;      // a day was claimed: show the reward
    gf::Ref<gf::GameObject> buttonClaim, buttonClose, buttonCloseWindow, buttonDoubleRewardVideo;
    gf::Ref<gf::Text> textTimeDue;
    gf::Ref<gf::GameObject> dailyRewardsGroup;  // the grid holding the cells
    gf::Ref<gf::ScrollRect> scrollRect;
    bool readyToClaim = false;
    std::vector<gf::Ref<DailyRewardUI>> dailyRewardsUI;
    Floatvariable* RewardGunNo = nullptr;
    Floatvariable* RewardCoinsCount = nullptr;
    StringVariable* infomsg = nullptr;
    gf::Ref<DailyRewards> dailyRewards;
    gf::Ref<gf::GameObject> DoubleRewardBtn;

    void UpdateUI();
    void InitializeDailyRewardsUI();
    void SnapToReward();
    void CheckTimeDifference();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& errorMessage);
    void doreward();
    void ClosedoubleClaim();
    void Open();   // the menu's calendar button
    void Close();  // both close buttons

    static void Reflect(gf::TypeBuilder<DailyRewardsInterface>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetShown(const gf::Ref<gf::GameObject>& object, bool shown);
};

}  // namespace glassfire
