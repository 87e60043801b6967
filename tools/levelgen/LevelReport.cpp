#include "LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "LevelFiles.h"
#include "Builders.h"
#include "Settings.h"

namespace levelgen {
namespace {

// The components that move targets, by the name the table shows.
const std::map<std::string, std::string> kFamilies = {
    {"BottlesThrough", "thrower"},   {"RopeController", "rope"},      {"Rope", "stiff rope"},
    {"CurveDisplay", "curve"},       {"PingPongAToB", "slider"},      {"RailContainer", "rail cart"},
    {"Movementcontroller", "bobber"}, {"RotationWithMovement", "drum"}, {"UpDownPingPong", "floats"},
    {"RotationController", "rotator"},
};

void CollectFamilies(const J& j, std::set<std::string>& out) {
    if (!j.is_object()) return;
    if (auto c = j.find("components"); c != j.end())
        for (const J& component : *c)
            if (auto f = kFamilies.find(component.value("type", "")); f != kFamilies.end()) out.insert(f->second);
    if (auto k = j.find("children"); k != j.end())
        for (const J& child : *k) CollectFamilies(child, out);
}

struct Row {
    int level, section, bottles, cartridges, seconds;
    std::string setting, families;
    bool played = false, won = false;
    int stars = 0, shots = 0, misses = 0, taken = 0;
    int cartridgesLeft() const { return cartridges - shots; }
    int secondsLeft() const { return seconds - taken; }
};

std::vector<Row> Rows(const std::map<int, J>& results) {
    std::vector<Row> rows;
    for (int n = 1; n <= kLevelCount; ++n) {
        const J content = LevelContent(n);
        std::set<std::string> families;
        CollectFamilies(content, families);
        std::string list;
        for (const std::string& f : families) list += (list.empty() ? "" : ", ") + f;
        Row r{n, SectionOfLevel(n) + 1, BottleCount(content), LevelCartridges(n), LevelSeconds(n), SettingName(SectionOfLevel(n)),
              list.empty() ? "standing" : list};
        if (auto it = results.find(n); it != results.end()) {
            r.played = true;
            r.won = it->second.value("won", false);
            r.stars = it->second.value("stars", 0);
            r.shots = it->second.value("shots", 0);
            r.misses = it->second.value("misses", 0);
            r.taken = it->second.value("seconds_taken", 0);
        }
        rows.push_back(r);
    }
    return rows;
}

std::string Table(const std::vector<Row>& rows) {
    std::ostringstream md;
    md << "| Level | Section | Setting | Movers | Bottles | Cartridges | Time (s) | Bot: stars | shots | misses | seconds | cartridges left | seconds left |\n"
       << "|---:|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Row& r : rows) {
        md << "| " << r.level << " | " << r.section << " | " << r.setting << " | " << r.families << " | " << r.bottles << " | "
           << r.cartridges << " | " << r.seconds << " | ";
        if (r.played)
            md << (r.won ? std::to_string(r.stars) : "lost") << " | " << r.shots << " | " << r.misses << " | " << r.taken << " | "
               << r.cartridgesLeft() << " | " << r.secondsLeft() << " |\n";
        else
            md << "not played | | | | | |\n";
    }
    return md.str();
}

// One strip of the plot: a value per level as a polyline, sections shaded in turn.
void Strip(std::ostringstream& svg, const std::vector<Row>& rows, int top, const char* title, const char* colour,
           int (Row::*value)() const) {
    constexpr int kLeft = 50, kWidth = 960, kHeight = 160;
    int most = 1;
    for (const Row& r : rows) most = std::max(most, (r.*value)());
    const float dx = float(kWidth) / float(rows.size());
    for (int s = 0; s < kLevelCount / kLevelsPerSection; ++s)
        if (s % 2 == 0)
            svg << "<rect x='" << kLeft + int(dx * float(s * kLevelsPerSection)) << "' y='" << top << "' width='" << int(dx * kLevelsPerSection)
                << "' height='" << kHeight << "' fill='#f1ebe0'/>\n";
    svg << "<text x='" << kLeft << "' y='" << top - 6 << "' font-size='13'>" << title << " (0 to " << most << ")</text>\n";
    svg << "<line x1='" << kLeft << "' y1='" << top + kHeight << "' x2='" << kLeft + kWidth << "' y2='" << top + kHeight
        << "' stroke='#888'/>\n<polyline fill='none' stroke='" << colour << "' stroke-width='2' points='";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].played) continue;
        const float x = float(kLeft) + dx * (float(i) + 0.5f);
        const float y = float(top + kHeight) - float(kHeight) * float(std::max(0, (rows[i].*value)())) / float(most);
        svg << x << "," << y << " ";
    }
    svg << "'/>\n";
}

std::string Plot(const std::vector<Row>& rows) {
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='1030' height='440' font-family='sans-serif'>\n"
        << "<rect width='1030' height='440' fill='white'/>\n";
    Strip(svg, rows, 30, "Cartridges the bot had left", "#b5542c", &Row::cartridgesLeft);
    Strip(svg, rows, 240, "Seconds the bot had left", "#2c6cb5", &Row::secondsLeft);
    for (int s = 0; s < kLevelCount / kLevelsPerSection; ++s)
        svg << "<text x='" << 50 + s * 120 + 40 << "' y='425' font-size='12'>levels " << s * 12 + 1 << "-" << s * 12 + 12 << "</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    if (!(out << text)) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

}  // namespace

bool WriteLevelReport(const std::string& resultsPath, const std::string& docsDir) {
    std::ifstream in(resultsPath);
    if (!in) {
        std::fprintf(stderr, "levelgen: cannot read the bot's results %s\n", resultsPath.c_str());
        return false;
    }
    std::map<int, J> results;
    J summary;
    for (std::string line; std::getline(in, line);) {
        const J j = J::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;  // the run's other output
        if (j.contains("level")) results[j["level"].get<int>()] = j;
        else if (j.value("summary", false)) summary = j;
    }
    const std::vector<Row> rows = Rows(results);
    std::ostringstream md;
    md << "# Levels\n\n"
       << "Written by `scripts/levels-report` (levelgen's report over a run of the autoplay bot); do not edit by hand.\n\n"
       << "Eight map sections of twelve levels. Within a section the levels get more bottles and fewer spare\n"
       << "cartridges and seconds per bottle; the next section starts easier again. The bot never misses, so\n"
       << "its cartridges left are the level's spare cartridges; its seconds left show how much room the time\n"
       << "limit leaves a player who shoots as fast as the targets allow.\n\n";
    if (summary.is_object())
        md << "Bot run: " << summary.value("won", 0) << " of " << summary.value("levels", 0) << " levels won, "
           << summary.value("three_stars", 0) << " with 3 stars, " << summary.value("misses", 0) << " misses.\n\n";
    md << "![The bot's margins across the levels](levels-margins.svg)\n\n" << Table(rows);
    return WriteText(docsDir + "/levels.md", md.str()) && WriteText(docsDir + "/levels-margins.svg", Plot(rows));
}

}  // namespace levelgen
