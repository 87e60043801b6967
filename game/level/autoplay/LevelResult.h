#pragma once
// One played level as the autoplay run reports it, and the summary of a run, as JSON lines.
#include <string>
#include <vector>

namespace glassfire::autoplay {

struct LevelResult {
    int level = 0;
    bool won = false;
    int stars = 0;
    int shots = 0;
    int misses = 0;
    int seconds_taken = 0;
    int score = 0;
};

std::string ResultLine(const LevelResult& r);
std::string SummaryLine(const std::vector<LevelResult>& results, double realSeconds);

}  // namespace glassfire::autoplay
