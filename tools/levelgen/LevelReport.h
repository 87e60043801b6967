#pragma once
// The designer's table of every level: section, setting, mover families, bottles,
// cartridges and time limit from the level files, with the autoplay bot's shots, misses and
// seconds from its result lines (one JSON object per line, as `--autoplay` prints them),
// and a plot of the bot's margins (cartridges and seconds left) across the levels.
#include <string>

namespace levelgen {

// Writes <docsDir>/levels.md and <docsDir>/levels-margins.svg; false when the results
// cannot be read or a file cannot be written.
bool WriteLevelReport(const std::string& resultsPath, const std::string& docsDir);

}  // namespace levelgen
