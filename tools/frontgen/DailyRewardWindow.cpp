// The daily-reward calendar of the menu: the DailyRewards object with its window on the
// menu canvas, and the template of one day's cell. Seven days of rising coins; the last
// day adds the Longhorn (catalogue index 3).
#include "FrontScenes.h"
#include "Sprites.h"

namespace frontgen {
namespace {

constexpr const char* kRoot = "DailyRewards";
// These paths lead into the tree DailyRewardWindow builds, so renaming Card, Scroll, Grid or a
// button there means changing the same name in DailyRewardsObject.
const std::string kWindow = std::string(kCanvas) + "/DailyRewardWindow";
const glm::vec2 kCell{125.0f, 170.0f};

struct Day {
    int coins;
    // With 0 meaning none, the gun at catalogue index 0 cannot be a reward.
    int gun;  // catalogue index; 0: none
};
constexpr Day kCalendar[] = {{100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}, {750, 0}, {1000, 3}};

J Calendar() {
    J days = J::array();
    for (const Day& d : kCalendar) {
        // The gun decides both words and picture: gun 0 gives Coins and the coin, gun 3 gives Gun
        // + 1000 and the disc. The 1000 there is fixed text, so it has to be changed along with
        // that day's coins.
        days.push_back({{"unit", d.gun ? "Gun + 1000" : "Coins"},
                        {"CoinReward", d.coins},
                        {"UnvielCoinReward", std::to_string(d.coins)},
                        {"GunReward", d.gun},
                        {"sprite", d.gun ? kDiscSprite : kCoinSprite}});
    }
    return days;
}

J Window() { return {{"type", "DailyRewardsInterface"}}; }

// The window's buttons act on the DailyRewards object, because the interface component sits there
// and not on the window.
J Op(const std::string& op) { return Action(kRoot, "DailyRewardsInterface", op); }

}  // namespace

J DailyRewardsObject() {
    J window = Window();
    window["canvas"] = kWindow;
    // The cell is given by template name, not by path, and that name is also the one
    // DailyRewardCellTemplate gives its root object.
    window["dailyRewardPrefab"] = {{"template", kDailyRewardCellTemplate}};
    window["_scrollBar"] = kWindow + "/Card/Scroll";
    window["panelReward"] = "DailyRewardClaimed";
    window["buttonClaim"] = kWindow + "/Card/Claim";
    window["buttonClose"] = kWindow + "/Card/Close";
    window["buttonCloseWindow"] = kWindow + "/Card/CloseWindow";
    window["buttonDoubleRewardVideo"] = kWindow + "/Card/Double/Video";
    window["textTimeDue"] = kWindow + "/Card/TimeDue";
    window["dailyRewardsGroup"] = kWindow + "/Card/Scroll/Grid";
    window["scrollRect"] = kWindow + "/Card/Scroll";
    window["RewardGunNo"] = "RewardGunNo";
    window["RewardCoinsCount"] = "RewardCoins";
    window["infomsg"] = "NoticeText";
    window["DoubleRewardBtn"] = kWindow + "/Card/Double";
    // Opened from the menu's button: no copy kept across loads, no window forced open.
    return Object(kRoot, {{{"type", "DailyRewards"}, {"isSingleton", false}, {"keepOpen", false}, {"rewards", Calendar()}}, window});
}

J DailyRewardWindow() {
    // Seven cells of 125 and six spaces of 10 make 875 + 60 = 935. Adding a day to kCalendar
    // therefore means revisiting this width, the scroll's width and constraintCount. The grid is
    // built empty and is handed to the interface as dailyRewardsGroup.
    J grid = Ui("Grid", {{0.0f, 1.0f}, {0, 0}, {935, kCell.y}, {0.0f, 1.0f}},
                {{{"type", "GridLayoutGroup"}, {"cellSize", Vec(kCell)}, {"spacing", Vec(glm::vec2(10.0f, 10.0f))},
                  {"constraint", "FixedColumnCount"}, {"constraintCount", 7}}});
    J scroll = Ui("Scroll", {{0.5f, 0.5f}, {0, 20}, {935, kCell.y}},
                  {{{"type", "ScrollRect"}, {"content", kWindow + "/Card/Scroll/Grid"}, {"horizontal", false}}}, {grid});
    // The wrapper and the button inside it are both needed, since the interface is given each by
    // path: Double as DoubleRewardBtn, Video as buttonDoubleRewardVideo.
    J doubleButton = Ui("Double", {{0.5f, 0.0f}, {150, 60}, {260, 64}}, {},
                        {Button("Video", {{0.5f, 0.5f}, {0, 0}, {260, 64}}, colour::kRed, "2x coins: video",
                                {Click(), Menu("callDayDoubleRVideo"), Op("ClosedoubleClaim")}, 26)});
    // Claim and Close fill the same rectangle, so only one of them should show at a time; the
    // interface holds both by path. Claim lists doreward before OnDailyRewardGunClaim.
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {1010, 470}}, colour::kPaper,
                   {Label("Title", {{0.5f, 1.0f}, {0, -45}, {800, 60}}, "Daily Reward", 44, colour::kInk, true),
                    Button("CloseWindow", {{1.0f, 1.0f}, {-40, -40}, {56, 56}}, colour::kWood, "X", {Click(), Op("Close")}, 30), scroll,
                    Label("TimeDue", {{0.5f, 0.0f}, {0, 130}, {900, 40}}, "", 28, colour::kInk, true),
                    Button("Claim", {{0.5f, 0.0f}, {-150, 60}, {260, 64}}, colour::kGreen, "Claim",
                           {Click(), Op("doreward"), Menu("OnDailyRewardGunClaim")}, 30),
                    Button("Close", {{0.5f, 0.0f}, {-150, 60}, {260, 64}}, colour::kWood, "Close", {Click(), Op("Close")}, 30),
                    doubleButton});
    return Inactive(Stretched("DailyRewardWindow", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}}, {card}));
}

J DailyRewardCellTemplate() {
    // The fields name parts relative to the cell, with a dot for the cell itself, as one scene
    // path could not serve several copies. The size is the same kCell that the grid uses as
    // cellSize.
    return Ui(kDailyRewardCellTemplate, {{0.5f, 0.5f}, {0, 0}, kCell},
              {{{"type", "Image"}, {"color", Vec(colour::kWhite)}},
               {{"type", "DailyRewardUI"},
                {"showRewardName", true},
                {"textDay", "Day"},
                {"textReward", "Prize"},
                {"imageRewardBackground", "."},
                {"imageReward", "Picture"},
                {"colorClaim", Vec(colour::kGold)}}},
              {Label("Day", {{0.5f, 1.0f}, {0, -22}, {120, 34}}, "", 24, colour::kInk, true),
               Picture("Picture", {{0.5f, 0.5f}, {0, 5}, {64, 64}}, kCoinSprite),
               Label("Prize", {{0.5f, 0.0f}, {0, 24}, {120, 34}}, "", 20, colour::kInk, true)});
}

}  // namespace frontgen
