#pragma once
// The level's arithmetic and label texts, apart from the components that show them.
#include <string>

namespace glassfire {

// Stars of a win from the shots that hit no bottle: 0 to 2 give 3, 3 to 5 give 2, more give 1.
int GetStarCount(int missedCount);
// Coins added at a win: 100 for 3 stars, 50 for 2, none for 1.
int StarCoinBonus(int stars);
// Score added at a win: 100 per cartridge left unless a revive granted ammunition, and 100
// per second left unless a revive granted time.
int WinScoreBonus(int extraBullet, int cartridgesLeft, int extraTime, int secondsLeft);

// Minutes (cut toward zero), " : ", the seconds left over, both plain: 75 gives "1 : 15".
std::string TimeTakenText(int seconds);
// The timer before its first counted second: 90 gives "1 : 30", 300 gives "5 : 0".
std::string TimerStartText(int seconds);
// The timer once it counts: minutes, a colon, two-digit seconds: 89 gives "1:29".
std::string TimerTickText(int seconds);

// A count-up label between from and to at progress p (held at 1), cut to an integer.
int CountUpValue(int from, int to, float p);

struct RateUsInputs {
    bool rateusActive = false;
    int rateDone = 0;      // preferences "rateDone"
    int levelNumber = 0;
    int rateatlevel = 5;
    int rateCounter = 5;
    int utcDayOfYear = 1;
    int firstday = 0;      // preferences "firstday"
    int days_counter = 1;
};
// Whether the rate prompt opens after this win.
bool RateUsDue(const RateUsInputs& in);

// The section achievement of a won level: level 12 * k for k from 1 to 8; nullptr otherwise.
const char* LevelAchievement(int levelNumber);

}  // namespace glassfire
