// The daily calendar over a clock the test sets: what can be claimed when, the claim's
// stored keys, and the window's cells, countdown and notice.
#include <chrono>

#include "engine/scene/Asset.h"
#include "engine/ui/Text.h"
#include "game/services/ComebackReminder.h"
#include "game/services/DailyRewardUI.h"
#include "game/services/DailyRewards.h"
#include "game/services/DailyRewardsInterface.h"
#include "game/services/LocalNotifications.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/StringVariable.h"
#include "tests/services/ServicesFixture.h"

namespace glassfire::test {
namespace {

using namespace std::chrono;

// The instant is in UTC. SetUp puts the device clock here and the tests move it, so one day after
// the claim is 29 March 10:00 UTC whatever the local offset is.
const RewardInstant kClaimed = sys_days(2026y / March / 28) + 10h;  // a day before the clocks go forward

// Seven entries make day 7 the last one and put a stored day 9 past the end. Start splices this
// text into the scene JSON, so it must stay one complete array.
constexpr const char* kCalendar = R"([
    {"unit": "Coins", "CoinReward": 100, "UnvielCoinReward": "100"}, {"unit": "Coins", "CoinReward": 200, "UnvielCoinReward": "200"},
    {"unit": "Coins", "CoinReward": 300, "UnvielCoinReward": "300"}, {"unit": "Coins", "CoinReward": 400, "UnvielCoinReward": "400"},
    {"unit": "Coins", "CoinReward": 500, "UnvielCoinReward": "500"}, {"unit": "Coins", "CoinReward": 750, "UnvielCoinReward": "750"},
    {"unit": "Gun + 1000", "CoinReward": 1000, "UnvielCoinReward": "1000", "GunReward": 3}])";

// Stored keys and the clock have to be in place before Start, because the calendar works out what
// is claimable while Start adds the scene and runs one frame.
class DailyRewardsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto& db = gf::AssetDatabase::Instance();
        // The window's JSON names these assets, so they are created here, before Start adds the
        // scene.
        for (const char* name : {"RewardGunNo", "RewardCoins"}) db.Create<Floatvariable>(name)->SetValue(0);
        db.Create<StringVariable>("NoticeText")->SetValue("");
        db.Create<GameEvent>("DailyRewardClaimed");
        device.utcNow = kClaimed;
    }
    // The calendar alone, or with its window (cells from the game's cell template).
    DailyRewards& Start(bool window = false) {
        // The text is either empty or begins with a comma, which lets it follow the DailyRewards
        // component in the same array. Both components then sit on one object, and the window test
        // can reach the window through daily.GetComponent.
        const std::string windowJson = window ? R"(, {"type": "DailyRewardsInterface", "canvas": "Canvas/Window",
            "dailyRewardPrefab": {"template": "DailyRewardCell"}, "panelReward": "DailyRewardClaimed",
            "buttonClaim": "Canvas/Window/Claim", "buttonClose": "Canvas/Window/Close", "textTimeDue": "Canvas/Window/TimeDue",
            "dailyRewardsGroup": "Canvas/Window/Grid", "RewardGunNo": "RewardGunNo", "RewardCoinsCount": "RewardCoins",
            "infomsg": "NoticeText"})"
                                              : "";
        // After the calendar, the first brace closes the DailyRewards component, windowJson may
        // add a second one, and the last four characters close the components, the object, the
        // object list and the document.
        AddSceneOrFail(world(), std::string(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
              {"name": "Window", "components": [{"type": "RectTransform"}], "children": [
                {"name": "Claim"}, {"name": "Close"}, {"name": "Grid", "components": [{"type": "RectTransform"}]},
                {"name": "TimeDue", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
            {"name": "DailyRewards", "components": [{"type": "DailyRewards", "isSingleton": false, "keepOpen": false,
              "rewards": )") + kCalendar + "}" + windowJson + "]}]}");
        Frame();
        return *DailyRewards::instance();
    }
    // Writes the two keys a real claim leaves behind. The offset is only how the instant is
    // written: kClaimed with 3600 is stored as 11:00 at +01:00, still the same moment.
    void Claimed(int day, RewardInstant at, int offsetSeconds = 0) {
        prefs().SetInt("LastReward", day);
        prefs().SetString("LastRewardTime", FormatRoundTrip(at, offsetSeconds));
    }
    std::string TimeDue() { return world().FindByPath("Canvas/Window/TimeDue")->GetComponent<gf::Text>()->text; }
    bool Shown(const std::string& path) { return world().FindByPath(path)->activeSelf(); }
};

TEST_F(DailyRewardsTest, WhatCanBeClaimedFollowsTheClock) {
    // From 24 hours up to, but not including, 48 hours after the claim, the next day is offered:
    // last day 2 gives 3. Earlier gives 0 and keeps the last day. Later, or after day 7, the
    // calendar restarts with 1 available and last 0. Elapsed time is taken between instants, so
    // moving from +01:00 to +02:00 does not shorten the wait.
    const struct {
        const char* name;
        int lastDay;  // 0: never claimed
        const char* storedTime;  // instead of the claim moment, when set
        nanoseconds since;       // now - claim moment
        int offsetAtClaim, offsetNow;  // seconds east of UTC
        int available, last;
    } cases[] = {
        {"fresh install", 0, nullptr, 0h, 0, 0, 1, 0},
        {"a minute short of a day", 2, nullptr, 23h + 59min, 0, 0, 0, 2},
        {"the next day", 2, nullptr, 24h, 0, 0, 3, 2},
        {"a minute short of two days", 2, nullptr, 47h + 59min, 0, 0, 3, 2},
        {"two days: start again", 2, nullptr, 48h, 0, 0, 1, 0},
        {"after the last day", 7, nullptr, 24h, 0, 0, 1, 0},
        {"a stored day beyond the calendar", 9, nullptr, 30h, 0, 0, 1, 0},
        {"clock set back a day", 2, nullptr, -25h, 0, 0, 0, 2},
        {"clocks went forward: 24 local hours are 23 real ones", 2, nullptr, 23h, 3600, 7200, 0, 2},
        {"clocks went forward: 24 real hours", 2, nullptr, 24h, 3600, 7200, 3, 2},
        {"an unreadable claim time", 4, "next tuesday", 1h, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown once more after the body,
        // so each case first ends the running world and then starts another with empty preferences
        // and a reset device.
        TearDown();
        SetUp();
        if (c.lastDay > 0) Claimed(c.lastDay, kClaimed, c.offsetAtClaim);
        // Comes after Claimed, which writes the same key with a readable time. Had the time stayed
        // readable, one hour after day 4 would give 0 available and last 4; the bad text gives 1
        // and 0 instead.
        if (c.storedTime) prefs().SetString("LastRewardTime", c.storedTime);
        // The table counts in nanoseconds and the system clock may tick more coarsely, a
        // conversion chrono refuses to make without an explicit cast.
        device.utcNow = kClaimed + duration_cast<system_clock::duration>(c.since);
        device.localOffset = c.offsetNow;
        DailyRewards& daily = Start();
        EXPECT_EQ(daily.availableReward, c.available);
        EXPECT_EQ(daily.lastReward, c.last);
        if (c.storedTime) {
            EXPECT_EQ(prefs().GetString("LastRewardTime_unreadable"), c.storedTime) << "kept aside, not lost";
            EXPECT_FALSE(prefs().HasKey("LastRewardTime"));
        }
    }
}

TEST_F(DailyRewardsTest, AClaimIsStoredAndTheNextOneIsADayLater) {
    device.localOffset = 3600;
    DailyRewards& daily = Start();
    daily.ClaimPrize();
    EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    // 10:00 UTC seen one hour east is 11:00, stored with its offset and seven fractional digits.
    EXPECT_EQ(prefs().GetString("LastRewardTime"), "2026-03-28T11:00:00.0000000+01:00");
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(prefs().GetInt("DebugTime", -1), 0);
    EXPECT_EQ(daily.availableReward, 0);
    // The clock has not moved since the claim, so the whole day is left.
    EXPECT_EQ(daily.GetTimeDifference(), 24h);
    daily.ClaimPrize();
    EXPECT_EQ(prefs().GetInt("LastReward"), 1) << "nothing to claim: nothing stored";

    // A test offset of a day makes the next day claimable at once, and is written back.
    prefs().SetInt("DebugTime", 24);
    // DebugTime counts hours and was changed after Start, so the timer has to be set up again to
    // take it in. The device clock still stands at the first claim; the 24 hours alone bring day 2
    // within reach.
    daily.InitializeTimer();
    EXPECT_EQ(daily.availableReward, 2);
    daily.ClaimPrize();
    EXPECT_EQ(prefs().GetInt("DebugTime"), 24);
    EXPECT_EQ(prefs().GetInt("LastReward"), 2);
}

TEST_F(DailyRewardsTest, TheWindowClaimsCountsDownAndOffersTheNextDay) {
    DailyRewards& daily = Start(true);
    auto& window = *daily.GetComponent<DailyRewardsInterface>();
    // One cell for each calendar day, with day 1 at index 0. This is an assertion because the
    // lines below index into the list.
    ASSERT_EQ(window.dailyRewardsUI.size(), 7u);
    EXPECT_TRUE(Shown("Canvas/Window")) << "a claimable day opens the window";
    EXPECT_TRUE(Shown("Canvas/Window/Claim"));
    EXPECT_FALSE(Shown("Canvas/Window/Close"));
    EXPECT_EQ(TimeDue(), "You can claim your reward!");
    // The amount on offer is published before the claim, and claiming leaves it at 100. It changes
    // to 200 once day 2 falls due.
    EXPECT_EQ(gf::AssetDatabase::Instance().Get<Floatvariable>("RewardCoins")->value, 100);
    EXPECT_EQ(window.dailyRewardsUI[0]->state, DailyRewardState::UNCLAIMED_AVAILABLE);

    window.doreward();
    EXPECT_EQ(gf::AssetDatabase::Instance().Get<StringVariable>("NoticeText")->value, "100Coins Rewarded");
    EXPECT_EQ(gf::AssetDatabase::Instance().Get<Floatvariable>("RewardCoins")->value, 100) << "kept for the menu to pay";
    EXPECT_EQ(window.dailyRewardsUI[0]->state, DailyRewardState::CLAIMED);
    EXPECT_EQ(window.dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
    EXPECT_FALSE(Shown("Canvas/Window/Claim"));
    EXPECT_TRUE(Shown("Canvas/Window/Close"));

    // The text is refreshed by a frame, not by the clock itself. One second into the 24 hours
    // leaves 23:59:59.
    device.utcNow += 1s;
    Frame();
    EXPECT_EQ(TimeDue(), "Come back in 23:59:59 for your next reward");
    // Set from kClaimed rather than added to, since one second has already passed; this lands
    // exactly on the 24-hour boundary, which already counts as due.
    device.utcNow = kClaimed + 24h;
    Frame();
    EXPECT_EQ(TimeDue(), "You can claim your reward!") << "the window switches on the frame the day is due";
    EXPECT_EQ(window.dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(gf::AssetDatabase::Instance().Get<Floatvariable>("RewardCoins")->value, 200);
}

TEST_F(DailyRewardsTest, ACountdownOfADayOrMoreShowsItsTotalHours) {
    // The stored claim is at 12:00 and the clock reads 10:00, so the next reward is due at 12:00
    // tomorrow, 26 hours away. The hours are not folded into days.
    Claimed(1, kClaimed + 2h);  // the clock was set back two hours after the claim
    Start(true);
    EXPECT_EQ(TimeDue(), "Come back in 26:00:00 for your next reward");
    EXPECT_EQ(DailyRewards::GetFormattedTime(59min + 59s), "00:59:59");
}

// The come-back reminder falls due a day after the claim while the game runs: to the
// desktop when it takes it, else one log line and the game's own notice.
TEST_F(DailyRewardsTest, TheReminderComesADayAfterTheClaimOnTheDesktopOrAsANotice) {
    gf::AssetDatabase::Instance().Create<GameEvent>("ReminderNotice");
    // The recorder notes the request in both passes. When it refuses, the reminder's text must
    // also reach NoticeText; when it accepts, NoticeText stays empty.
    for (bool desktop : {true, false}) {
        SCOPED_TRACE(desktop ? "desktop notifications" : "none");
        TearDown();
        SetUp();
        NotificationRecorder notifications;
        notifications.accepted = desktop;
        LocalNotifications::Provide(&notifications);
        // The reminder has to exist before ClaimPrize runs, since its due time is expected to
        // follow from that claim.
        AddSceneOrFail(world(), R"({"objects": [{"name": "Reminder", "components": [{"type": "ComebackReminder",
            "title": "Glassfire", "infomsg": "NoticeText", "noticeEvent": "ReminderNotice"}]}]})");
        DailyRewards& daily = Start();
        daily.ClaimPrize();
        ASSERT_TRUE(ComebackReminder::_instance->due());
        EXPECT_EQ(*ComebackReminder::_instance->due(), kClaimed + 24h);
        device.utcNow = kClaimed + 23h;
        Frame();
        EXPECT_TRUE(notifications.shown.empty());
        device.utcNow = kClaimed + 24h;
        Frame();
        // The second frame, at the same instant, shows that a reminder already given is not
        // repeated.
        Frame();
        EXPECT_EQ(notifications.shown, std::vector<std::string>{"Glassfire | Its time Shoot some bottles"}) << "once";
        EXPECT_EQ(gf::AssetDatabase::Instance().Get<StringVariable>("NoticeText")->value, desktop ? "" : ComebackReminder::kText);
        // The recorder is a local of this pass and was provided by pointer, so it is withdrawn
        // before it goes out of scope.
        LocalNotifications::Withdraw(&notifications);
    }
}

}  // namespace
}  // namespace glassfire::test
