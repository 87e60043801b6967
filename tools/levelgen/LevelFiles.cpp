/*
 * Turns a level number into its content tree, its time and cartridge limits, and its files on
 * disk. The number picks a group of levels, whose functions supply the objects and limits; the
 * limits depend on the bottles counted in the built content. WriteLevelFiles runs this for all
 * levels and gathers the limits into one data file.
 */
#include "LevelFiles.h"

#include <vector>

#include "Levels.h"
#include "MovingLevels.h"
#include "Sections.h"
#include "Settings.h"

namespace levelgen {
namespace {

// A run of levels, both ends included, with the functions that build and measure them. New kinds
// of level join by a row in kGroups.
struct LevelGroup {
    int first, last;
    std::vector<J> (*objects)(int number);
    int (*seconds)(int number, int bottles);
    int (*cartridges)(int number, int bottles);
};

const LevelGroup kGroups[] = {
    {1, 12, StaticLevelObjects, StaticLevelSeconds, StaticLevelCartridges},
    {kFirstMovingLevel, kLastMovingLevel, MovingLevelObjects, MovingLevelSeconds, MovingLevelCartridges},
    {kFirstSectionLevel, kLastSectionLevel, SectionLevelObjects, SectionLevelSeconds, SectionLevelCartridges},
};

const LevelGroup& GroupOf(int number) {
    for (const LevelGroup& g : kGroups)
        if (number >= g.first && number <= g.last) return g;
    // A number outside all the ranges falls back to the static levels' functions.
    return kGroups[0];
}

void ResolveLevelPaths(J& j) {
    // Works in place through nested arrays and objects: "@/Stand/Top" becomes "Stand/Top". Object
    // keys and other strings stay as they are.
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.rfind("@/", 0) == 0) j = s.substr(2);
    } else if (j.is_structured()) {
        for (J& e : j) ResolveLevelPaths(e);
    }
}

// Both the file name and the level root's template reference come from here, so they can't drift
// apart.
std::string ContentName(int number) { return "levels/Level_" + std::to_string(number); }

}  // namespace

J LevelContent(int number) {
    std::vector<J> kids = {SettingOf(SectionOfLevel(number))};
    for (J& k : GroupOf(number).objects(number)) kids.push_back(std::move(k));
    J root = Object("Content", {}, std::move(kids));
    ResolveLevelPaths(root);
    return root;
}

J LevelRoot(int number) {
    J root = Object("Level_" + std::to_string(number), {{{"type", "LevelContentFile"}, {"content", {{"template", ContentName(number)}}}}});
    root["active"] = false;
    return root;
}

int BottleCount(const J& j) {
    int count = j.is_object() && j.value("tag", "") == "bottle" ? 1 : 0;
    if (j.is_object() && j.contains("children"))
        for (const J& c : j["children"]) count += BottleCount(c);
    return count;
}

// Builds the whole content again just to count bottles, so a group's objects function must not
// call this or LevelCartridges, or the calls would never end.
int LevelSeconds(int number) { return GroupOf(number).seconds(number, BottleCount(LevelContent(number))); }
int LevelCartridges(int number) { return GroupOf(number).cartridges(number, BottleCount(LevelContent(number))); }

bool WriteLevelFiles(const std::string& assetDir) {
    bool ok = true;
    J records = J::array();
    for (int n = 1; n <= kLevelCount; ++n) {
        // A failed level doesn't stop the later ones, but LevelData.json is then not written.
        ok &= WriteJson(assetDir + "/templates/" + ContentName(n) + ".json", LevelContent(n));
        // Records follow level order, so level n sits at index n - 1.
        records.push_back({{"mPos", Vec(kPlayerPosition)}, {"mRot", Vec(glm::vec3(0.0f))}, {"lvlTime", LevelSeconds(n)},
                           {"ammoCount", LevelCartridges(n)}});
    }
    J file = {{"type", "LevelData"}, {"fields", {{"lvlIndx", 1}, {"myTransData", records}}}};
    return ok && WriteJson(assetDir + "/data/LevelData.json", file);
}

}  // namespace levelgen
