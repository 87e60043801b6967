/*
 * Plays the gun screen on a menu scene with four guns and compares what it shows and does with the
 * saved record. A test opens the screen through Open or ShowGun, presses by calling UiManager and
 * then lets time run where needed, because the next screen and the cloud copy come after a delay.
 * Shared values such as noticeText and rewardGun carry messages and rewards between the menu and
 * the test. Tables that open the menu once per case rebuild the fixture between cases.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Filler.h"
#include "tests/menu/MenuFixture.h"

namespace glassfire::test {
namespace {

// Gun 0 owned from the start, gun 1 for 500 coins, gun 2 from level 5, gun 3 for 100.
constexpr const char* kGuns = R"([
  {"name": "Colt", "gun": "Stage/Gun0", "price": 0, "accurecy": 0.5, "timeRange": 0.5},
  {"name": "Ranger", "gun": "Stage/Gun1", "price": 500, "accurecy": 0.6, "timeRange": 0.4},
  {"name": "Hawk", "gun": "Stage/Gun2", "unlocksatlevel": 5, "accurecy": 0.7, "timeRange": 0.6},
  {"name": "Falcon", "gun": "Stage/Gun3", "price": 100, "accurecy": 0.8, "timeRange": 0.3}])";

class GunScreenTest : public MenuTest {
protected:
    UiManager& Open() {
        prefs().SetInt("FirstVisit", 1);
        prefs().SetInt("levelreached", 1);  // a level won: the play button opens the map
        // The Stage object holds the four models that the gun paths in kGuns name.
        AddScene(MenuScene(24, kGuns, R"(,{"name": "Stage", "children": [{"name": "Gun0"}, {"name": "Gun1"},
                                              {"name": "Gun2"}, {"name": "Gun3"}]})"));
        Run(2.1);  // past the lay-out and the lifting of the covers
        UiManager& menu = *world().FindObjectOfType<UiManager>();
        menu.OnGunsOpen();
        return menu;
    }
    UiManager& ShowGun(int gun) {
        UiManager& menu = Open();
        // The menu takes a step, not an index, so the wanted gun is given as its distance from the
        // one shown: from gun 0 to gun 2 is 2.
        menu.OnGunsNextPrevious(gun - menu.GunSelectcount);
        return menu;
    }
    std::string Text(const std::string& path) { return Object(path)->GetComponent<gf::Text>()->text; }
    // Returns the lowest index whose model is visible, so 3 also says that models 0 to 2 are
    // hidden; -1 means that none shows.
    int ModelShown() {
        for (int i = 0; i < 4; ++i)
            if (Shown("Stage/Gun" + std::to_string(i))) return i;
        return -1;
    }
    bool GunScreenOpen() { return Shown("Guns2D") && Shown("Guns3D") && Shown("Coins"); }
};

TEST_F(GunScreenTest, CoinGunTooDearSaysSoAndSendsThePlayerToTheStore) {
    record().coins = 300;
    Tally& notices = CountRaises("ShowNotice");
    UiManager& menu = ShowGun(1);
    EXPECT_EQ(Text("Price"), "500");
    EXPECT_EQ(Text("Hint"), "");
    EXPECT_EQ(Text("GunName"), "Ranger");
    menu.OnGunSelected();
    EXPECT_EQ(noticeText->value, "Not enough coins");
    EXPECT_EQ(notices.count, 1);
    // The gun screen closes at once but the store follows later, so the store is checked both
    // before and after the wait.
    EXPECT_FALSE(GunScreenOpen());
    EXPECT_FALSE(Shown("Store"));
    Run(1.05);
    EXPECT_TRUE(Shown("Store") && Shown("Coins"));
    EXPECT_TRUE(Sent(FunnelLine("StoreBtn")));
    EXPECT_EQ(record().coins, 300);
    EXPECT_EQ(record().UnlockedGuns[1], 0);
}

TEST_F(GunScreenTest, AffordableCoinGunIsBoughtEquippedSavedAndTheMapOpens) {
    record().coins = 700;
    UiManager& menu = ShowGun(1);
    // Read before the press, so that the check below counts the saves this purchase makes.
    const int saves = record().saveVrNo;
    menu.OnGunSelected();
    EXPECT_EQ(record().coins, 200);
    EXPECT_EQ(record().UnlockedGuns[1], 1);
    EXPECT_EQ(record().selectedGun, 1);
    EXPECT_EQ(record().saveVrNo, saves + 1) << "a full save";
    EXPECT_EQ(Text("Price"), "Equipped");
    EXPECT_EQ(Text("CoinsLabel"), "200");
    EXPECT_TRUE(Sent("number gun_purchased_selected gunname=1"));
    EXPECT_TRUE(games.achievements.empty());
    EXPECT_FALSE(GunScreenOpen());
    Run(1.05);
    EXPECT_TRUE(Shown("Map") && Shown("LevelSel"));
    // The cloud copy comes later than the map: nothing is sent after 1.05 seconds, and a second
    // later there is one text, equal to the stored data.
    EXPECT_TRUE(games.cloudTexts.empty());
    Run(1.0);
    ASSERT_EQ(games.cloudTexts.size(), 1u);
    EXPECT_EQ(games.cloudTexts[0], prefs().GetString("data"));
}

// The stars of level 5 decide, not the number of open levels, as the last case shows: all 24 are
// open, yet 0 stars leave the gun locked.
TEST_F(GunScreenTest, LevelGunIsEarnedOnceItsLevelIsWon) {
    // Gun 2 comes with level 5. stars: level 5's best; opened: levels open on the map.
    const struct { const char* what; int stars; int opened; bool given; } cases[] = {
        {"level 5 not won yet", 0, 5, false},
        {"level 5 won, level 6 current", 1, 6, true},
        {"level 5 won, everything open", 3, 24, true},
        {"every level open but level 5 never won", 0, 24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLevels(c.opened);
        for (int level = 1; level < c.opened; ++level) record().LevelsData[std::size_t(level - 1)].StarCount = 2;
        // Index 4 is level 5. This has to follow the loop, which also gives level 5 two stars once
        // six or more levels are open.
        record().LevelsData[4].StarCount = c.stars;
        UiManager& menu = ShowGun(2);
        EXPECT_EQ(Text("Price"), c.given ? "Equip" : "Unlock");
        EXPECT_EQ(Text("Hint"), c.given ? "" : "unlock level 5");
        menu.OnGunSelected();
        Run(1.05);
        EXPECT_EQ(record().UnlockedGuns[2], c.given ? 1 : 0);
        EXPECT_EQ(record().selectedGun, c.given ? 2 : 0);
        EXPECT_EQ(Shown("Store"), !c.given) << "what the label offers is what the button does";
        EXPECT_EQ(noticeText->value, "") << "no word of coins for a level gun";
        EXPECT_EQ(record().coins, 0);
        // The fixture is rebuilt by hand for the next case. SetUp comes last because GoogleTest
        // calls TearDown once more after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(GunScreenTest, SteppingWrapsAndShowsOnlyTheShownModel) {
    UiManager& menu = Open();
    EXPECT_EQ(ModelShown(), 0);
    EXPECT_EQ(Text("Price"), "Equipped");
    menu.OnGunsNextPrevious(-1);
    EXPECT_EQ(menu.GunSelectcount, 3);
    EXPECT_EQ(ModelShown(), 3);
    EXPECT_FALSE(Shown("Stage/Gun0"));
    EXPECT_EQ(Text("GunName"), "Falcon");
    menu.OnGunsNextPrevious(1);
    EXPECT_EQ(ModelShown(), 0);
    EXPECT_TRUE(Sent(FunnelLine("GunsNxtPrev")));
}

TEST_F(GunScreenTest, OpeningShowsTheEquippedGunAndPressingItChangesNothing) {
    // Set before Open, since the screen starts at the equipped gun.
    record().UnlockedGuns[2] = 1;
    record().selectedGun = 2;
    UiManager& menu = Open();
    EXPECT_TRUE(GunScreenOpen());
    EXPECT_FALSE(Shown("Main"));
    EXPECT_EQ(menu.GunSelectcount, 2);
    EXPECT_EQ(Text("Price"), "Equipped");
    EXPECT_TRUE(Sent(FunnelLine("GunsOpen")));

    // The whole list of calls is compared later, so the press may add its own line and nothing
    // else.
    const std::vector<std::string> before = analytics.calls;
    const int saves = record().saveVrNo;
    menu.OnGunSelected();
    Run(1.05);
    std::vector<std::string> expected = before;
    expected.push_back(FunnelLine("GunSelectBtn"));
    EXPECT_EQ(analytics.calls, expected);
    EXPECT_EQ(record().saveVrNo, saves);
    EXPECT_TRUE(GunScreenOpen());

    menu.OnGunsNextPrevious(-2);  // gun 0, owned
    EXPECT_EQ(Text("Price"), "Equip");
    menu.OnGunSelected();
    EXPECT_EQ(record().selectedGun, 0);
    EXPECT_EQ(record().saveVrNo, saves + 1);
    EXPECT_TRUE(Sent("number gun_selected gunname=0"));
    EXPECT_FALSE(GunScreenOpen());
}

TEST_F(GunScreenTest, DailyRewardGunAndDoubledCoins) {
    UiManager& menu = Open();
    record().coins = 50;
    rewardGun->value = 3;
    rewardCoins->value = 100;
    // The type is set before the video, and the video is finished before the claim; then the coins
    // count double: 50 + 2 * 100 = 250.
    ads._rewardtypenow = rewardtype::DoubleDailyReward;
    ads.ShowRewardedVideo();
    ASSERT_TRUE(ads.FinishVideo());
    menu.OnDailyRewardGunClaim();
    EXPECT_EQ(record().UnlockedGuns[3], 1);
    EXPECT_EQ(record().selectedGun, 3);
    EXPECT_EQ(menu.GunSelectcount, 3);
    EXPECT_EQ(games.achievements, std::vector<std::string>{"achievement_guns_man"});
    EXPECT_EQ(record().coins, 250);
    EXPECT_EQ(Text("CoinsLabel"), "250");
    EXPECT_EQ(ads._rewardtypenow, rewardtype::None);
    EXPECT_TRUE(GunScreenOpen()) << "the daily reward closes no screen";
    EXPECT_NE(prefs().GetString("data").find("\"coins\":250"), std::string::npos) << "the coins are stored at once";

    // Paid once: the shared reward is used up, so a second call pays nothing.
    EXPECT_EQ(rewardGun->value, 0);
    EXPECT_EQ(rewardCoins->value, 0);
    menu.OnDailyRewardGunClaim();
    EXPECT_EQ(record().coins, 250);

    // A doubling video asked for but closed early pays nothing extra, and a paid double
    // counts once; with a gun index outside the catalogue.
    rewardGun->value = 9;
    rewardCoins->value = 100;
    ads._rewardtypenow = rewardtype::DoubleDailyReward;
    ads.ShowRewardedVideo();
    menu.OnDailyRewardGunClaim();
    // This is 250 + 100, not doubled, as FinishVideo was not called for this video. Index 9 lies
    // past the four guns, so gun 3 stays equipped.
    EXPECT_EQ(record().coins, 350);
    EXPECT_EQ(record().selectedGun, 3);
}

TEST_F(GunScreenTest, PurchaseCodesPayTheirProducts) {
    // Code 9 matches no product: it pays nothing, but is still saved, reported and sent to the
    // cloud like the others.
    const struct { int code; int coins; bool removeAds; bool unlockAll; } cases[] = {
        {1, 1000, false, false}, {2, 10000, false, false}, {3, 25000, false, false},
        {4, 0, true, false},     {5, 0, false, true},      {9, 0, false, false},
    };
    for (const auto& c : cases) {
        Open();
        record().coins = 10;
        const int saves = record().saveVrNo;
        purchases.Finish(c.code);
        Run(0.05);
        EXPECT_EQ(record().coins, 10 + c.coins) << c.code;
        EXPECT_EQ(Text("CoinsLabel"), std::to_string(10 + c.coins)) << c.code;
        EXPECT_EQ(record().RemoveAds, c.removeAds) << c.code;
        EXPECT_EQ(prefs().GetInt("removeads"), c.removeAds ? 1 : 0) << c.code;
        // The record keeps 12 gun entries although this catalogue has four guns, and unlocking
        // sets them all.
        EXPECT_EQ(record().UnlockedGuns == std::vector<std::int32_t>(12, 1), c.unlockAll) << c.code;
        EXPECT_EQ(record().LevelsData.back().isLevelLocked, !c.unlockAll) << c.code;
        EXPECT_EQ(prefs().GetInt("campanIndex"), c.unlockAll ? 15 : 1) << c.code;
        EXPECT_EQ(record().saveVrNo, saves + 1) << c.code;
        EXPECT_TRUE(Sent("number iap_done iap_pdct_id=" + std::to_string(c.code)));
        Run(2.0);
        EXPECT_EQ(games.cloudTexts.size(), 1u) << c.code;
        TearDown();
        SetUp();
    }
}

TEST_F(GunScreenTest, StatBarMovesTowardTheShownGunAtTwoUnitsASecond) {
    UiManager& menu = Open();
    AddScene(R"({"objects": [{"name": "Bar", "components": [{"type": "RectTransform"},
        {"type": "Image", "imageType": 1, "fillAmount": 1.0}, {"type": "Filler", "acuurecty": false, "uiManager": "Menu"}]}]})");
    menu.OnGunsNextPrevious(3);  // Falcon: time range 0.3
    const gf::Image* bar = Object("Bar")->GetComponent<gf::Image>();
    // At two units a second the bar falls 0.2 in this run, from 1.0 to 0.8, and needs another 0.25
    // seconds to reach 0.3. The longer second run shows that it stops there without overshooting.
    // Falcon's accurecy is also 0.8, so it is the final value that tells which figure the bar
    // follows.
    Run(0.1);
    EXPECT_NEAR(bar->fillAmount, 0.8f, 1e-4f);
    Run(1.0);
    EXPECT_NEAR(bar->fillAmount, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace glassfire::test
