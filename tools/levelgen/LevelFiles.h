#pragma once
// Every level of the game, 1 to kLevelCount: its content file
// (assets/templates/levels/Level_<n>.json: the section's setting, the stands, targets and
// props), its placeholder root in the level scene, and its record in LevelData.
//
// Pieces write references inside a level as "@/X"; the content file resolves them to X,
// a path from the file's root.
#include <string>

#include "Builders.h"
#include "tools/common/LevelCount.h"

namespace levelgen {

inline constexpr int kLevelsPerSection = 12;

// Map section (0-based) of level n.
inline int SectionOfLevel(int number) { return (number - 1) / kLevelsPerSection; }

// The root of level n's content file.
J LevelContent(int number);
// "Level_<n>", switched off: its LevelContentFile builds the content when it comes on.
J LevelRoot(int number);
// Bottles in a piece of scene JSON (objects tagged "bottle").
int BottleCount(const J& j);
int LevelSeconds(int number);
int LevelCartridges(int number);

// The content files and assets/data/LevelData.json.
bool WriteLevelFiles(const std::string& assetDir);

}  // namespace levelgen
