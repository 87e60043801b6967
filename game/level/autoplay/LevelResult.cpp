/*
 * Formats autoplay results as JSON text: ResultLine for one level, SummaryLine for the totals of a
 * run, which are all 0 for an empty list.
 */
#include "game/level/autoplay/LevelResult.h"

#include "engine/core/Json.h"

namespace glassfire::autoplay {

std::string ResultLine(const LevelResult& r) {
    return gf::Json{{"level", r.level},   {"won", r.won},         {"stars", r.stars},
                    {"shots", r.shots},   {"misses", r.misses},   {"seconds_taken", r.seconds_taken},
                    {"score", r.score}}
        .dump();
}

std::string SummaryLine(const std::vector<LevelResult>& results, double realSeconds) {
    int won = 0, threeStars = 0, score = 0, shots = 0, misses = 0;
    for (const LevelResult& r : results) {
        won += r.won;
        // The bools add as 0 or 1: a 3-star win, a 2-star win and a loss give won 2 and threeStars
        // 1.
        threeStars += r.won && r.stars == 3;
        score += r.score;
        shots += r.shots;
        misses += r.misses;
    }
    return gf::Json{{"summary", true},      {"levels", int(results.size())}, {"won", won},
                    {"three_stars", threeStars}, {"shots", shots},            {"misses", misses},
                    {"score", score},       {"real_seconds", realSeconds}}
        .dump();
}

}  // namespace glassfire::autoplay
