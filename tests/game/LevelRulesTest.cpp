// The level's arithmetic and label texts: stars and bonuses, the score bonus, the time
// texts, the rate-us rule and the section achievements.
#include <gtest/gtest.h>

#include "game/level/LevelRules.h"

namespace glassfire {
namespace {

// The cases sit on both sides of each step: up to 2 misses keep 3 stars, 3 to 5 give 2, and from 6
// on it stays at 1, even at 40. The coin bonus is looked up from the star count, not from the
// misses.
TEST(LevelRules, StarsAndCoinBonusFollowTheMisses) {
    struct Case {
        int misses, stars, coinBonus;
    };
    for (const Case& c : {Case{0, 3, 100}, Case{2, 3, 100}, Case{3, 2, 50}, Case{4, 2, 50}, Case{5, 2, 50},
                          Case{6, 1, 0}, Case{40, 1, 0}}) {
        EXPECT_EQ(GetStarCount(c.misses), c.stars) << c.misses << " misses";
        EXPECT_EQ(StarCoinBonus(GetStarCount(c.misses)), c.coinBonus) << c.misses << " misses";
    }
}

// Each cartridge and each second left is worth 100. A nonzero first argument cancels the cartridge
// part and a nonzero third cancels the seconds part, independently of each other.
TEST(LevelRules, ScoreBonusCountsWhatNoReviveGranted) {
    // 5 cartridges and 12 seconds left.
    EXPECT_EQ(WinScoreBonus(0, 5, 0, 12), 500 + 1200);
    EXPECT_EQ(WinScoreBonus(30, 5, 30, 12), 0) << "a revive granted both";
    EXPECT_EQ(WinScoreBonus(30, 5, 0, 12), 1200);
    EXPECT_EQ(WinScoreBonus(0, 5, 30, 12), 500);
    EXPECT_EQ(WinScoreBonus(0, 0, 0, 0), 0);
}

// The taken and start texts put spaces round the colon and leave seconds unpadded, while the tick
// text pads them: 65 gives "1 : 5" against "1:05". Minutes are not padded in either.
TEST(LevelRules, TimeTexts) {
    struct Case {
        int seconds;
        const char *taken, *start, *tick;
    };
    for (const Case& c : {Case{75, "1 : 15", "1 : 15", "1:15"}, Case{65, "1 : 5", "1 : 5", "1:05"},
                          Case{30, "0 : 30", "0 : 30", "0:30"}, Case{300, "5 : 0", "5 : 0", "5:00"},
                          Case{89, "1 : 29", "1 : 29", "1:29"}, Case{5, "0 : 5", "0 : 5", "0:05"},
                          Case{0, "0 : 0", "0 : 0", "0:00"}, Case{600, "10 : 0", "10 : 0", "10:00"}}) {
        EXPECT_EQ(TimeTakenText(c.seconds), c.taken) << c.seconds;
        EXPECT_EQ(TimerStartText(c.seconds), c.start) << c.seconds;
        EXPECT_EQ(TimerTickText(c.seconds), c.tick) << c.seconds;
    }
}

TEST(LevelRules, CountUpEndsOnTheExactValue) {
    EXPECT_EQ(CountUpValue(1500, 3200, 0.0f), 1500);
    // Halfway through a span of 1700 adds 850 to 1500.
    EXPECT_EQ(CountUpValue(1500, 3200, 0.5f), 2350);
    // 155 * 0.999 is about 154.8, which becomes 154.
    EXPECT_EQ(CountUpValue(0, 155, 0.999f), 154) << "cut, not rounded";
    EXPECT_EQ(CountUpValue(0, 155, 1.7f), 155) << "held at 1";
    EXPECT_EQ(CountUpValue(150, 300, 1.05f), 300);
}

TEST(LevelRules, RateUsRule) {
    RateUsInputs base;  // defaults: rate at level 5, then every 5th; one day since day 0
    base.rateusActive = true;
    base.utcDayOfYear = 40;
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each row can hold
        // its own edit of the inputs.
        void (*change)(RateUsInputs&);
        bool due;
    };
    // Level 10 with rateatlevel 12 is a multiple of 5 but still too early. With today as day 40
    // and 3 days required, a first day of 38 leaves 2 days and fails, while 37 leaves exactly 3
    // and passes.
    const Case cases[] = {
        {"at rateatlevel", [](RateUsInputs& r) { r.levelNumber = 5; }, true},
        {"a multiple above it", [](RateUsInputs& r) { r.levelNumber = 15; }, true},
        {"not a multiple", [](RateUsInputs& r) { r.levelNumber = 7; }, false},
        {"a multiple below it", [](RateUsInputs& r) { r.levelNumber = 10; r.rateatlevel = 12; }, false},
        {"counter 0 only at the level", [](RateUsInputs& r) { r.levelNumber = 10; r.rateCounter = 0; }, false},
        {"counter 0 at the level", [](RateUsInputs& r) { r.levelNumber = 5; r.rateCounter = 0; }, true},
        {"switched off", [](RateUsInputs& r) { r.levelNumber = 5; r.rateusActive = false; }, false},
        {"rated already", [](RateUsInputs& r) { r.levelNumber = 5; r.rateDone = 1; }, false},
        {"too few days", [](RateUsInputs& r) { r.levelNumber = 5; r.firstday = 38; r.days_counter = 3; }, false},
        {"just enough days", [](RateUsInputs& r) { r.levelNumber = 5; r.firstday = 37; r.days_counter = 3; }, true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps one row's change out of the next.
        RateUsInputs in = base;
        c.change(in);
        EXPECT_EQ(RateUsDue(in), c.due) << c.what;
    }
}

TEST(LevelRules, SectionAchievementsByLevelNumber) {
    EXPECT_STREQ(LevelAchievement(12), "achievement_young_fighter");
    EXPECT_STREQ(LevelAchievement(48), "achievement_westman");
    EXPECT_STREQ(LevelAchievement(96), "achievement_cowboys_lullaby");
    // 108, 120 and -12 are multiples of 12 outside levels 1 to 96, so divisibility alone must not
    // select an achievement; 0 is refused too.
    for (int none : {0, 1, 11, 13, 108, 120, -12}) EXPECT_EQ(LevelAchievement(none), nullptr) << none;
}

}  // namespace
}  // namespace glassfire
