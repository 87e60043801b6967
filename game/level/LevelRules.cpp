/*
 * Turns the numbers of a level into stars, bonuses, display texts and the decisions on rate prompt
 * and achievement. The functions keep no state and work from their arguments alone. SaveWin takes
 * the star count first, since the coin bonus depends on it.
 */
#include "game/level/LevelRules.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/services/Achievements.h"

namespace glassfire {
namespace {

constexpr int kPointsPerUnitLeft = 100;  // score per cartridge and per second left
constexpr int kLevelsPerSection = 12;

// Division rounded down (the timer's minutes), also for negative values.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int GetStarCount(int missedCount) {
    if (missedCount <= 2) return 3;
    if (missedCount <= 5) return 2;
    return 1;
}

int StarCoinBonus(int stars) {
    if (stars == 3) return 100;
    if (stars == 2) return 50;
    return 0;
}

// With 4 cartridges and 20 s left the bonus is 400 + 2000; after a revive that granted both it is
// 0.
int WinScoreBonus(int extraBullet, int cartridgesLeft, int extraTime, int secondsLeft) {
    int bonus = 0;
    if (extraBullet <= 0) bonus += kPointsPerUnitLeft * cartridgesLeft;
    if (extraTime <= 0) bonus += kPointsPerUnitLeft * secondsLeft;
    return bonus;
}

std::string TimeTakenText(int seconds) {
    const int minutes = seconds / 60;  // toward zero
    return fmt::format("{} : {}", minutes, seconds - 60 * minutes);
}

std::string TimerStartText(int seconds) {
    // Rounding down keeps the seconds within 0..59: -5 gives minute -1 and second 55.
    const int minutes = FloorDiv(seconds, 60);
    return fmt::format("{} : {}", minutes, seconds - 60 * minutes);
}

std::string TimerTickText(int seconds) {
    const int minutes = FloorDiv(seconds, 60);
    return fmt::format("{}:{:02}", minutes, seconds - 60 * minutes);
}

int CountUpValue(int from, int to, float p) {
    // The callers' last step overshoots 1; the cap makes it land on the total.
    const float t = std::min(p, 1.0f);
    return int(float(from) + (float(to) - float(from)) * t);
}

bool RateUsDue(const RateUsInputs& in) {
    if (!in.rateusActive || in.rateDone == 1) return false;
    // The zero test guards the modulo. With rateatlevel 5 and rateCounter 4, levels 5, 8 and 12
    // qualify, but not 4.
    const bool atLevel = in.levelNumber == in.rateatlevel ||
                         (in.rateCounter != 0 && in.levelNumber % in.rateCounter == 0 && in.levelNumber > in.rateatlevel);
    return atLevel && in.utcDayOfYear - in.firstday >= in.days_counter;
}

const char* LevelAchievement(int levelNumber) {
    if (levelNumber % kLevelsPerSection != 0) return nullptr;
    const int k = levelNumber / kLevelsPerSection;
    constexpr int rows = int(std::size(achievements::kSectionAchievements));
    // Level 24 gives k = 2, the second row; level 0 passes the modulo test and is refused here.
    return k >= 1 && k <= rows ? achievements::kSectionAchievements[k - 1] : nullptr;
}

}  // namespace glassfire
