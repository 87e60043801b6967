#pragma once
// The shooting range: the shared surroundings and one root per level with its stands,
// bottles and walls, plus the level records (player pose, time, cartridges).
//
// Levels are described by a LevelPlan; adding a level is adding a row to kLevels (the
// moving-target levels add their own props to the root that BuildLevelRoot returns).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "SceneJson.h"

namespace levelgen {

struct LevelPlan {
    int bottles;        // bottles standing at the start
    float nearZ, farZ;  // metres in front of the player: nearest and farthest stand
    float halfAngle;    // degrees either side of straight ahead that the stands spread over
    float bottleScale;  // 1 = a 36 cm bottle
    int spareAmmo;      // cartridges beyond one per bottle
    float secondsPerBottle;
    float extraSeconds;
};

const std::vector<LevelPlan>& Levels();

inline constexpr glm::vec3 kPlayerPosition{0.0f, 1.6f, 0.0f};  // the eye stands at this height

// A plank on two posts with its top at `top`, the bottles (or stands) on it.
J Shelf(const std::string& name, glm::vec3 at, float width, float top, std::vector<J> bottles);
// A solid box standing on `at`.
J Wall(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& material);

// "Range": ground, fences, hills and cacti shared by every level.
J BuildRange();
// "Level_<n>" (switched off; the level controller turns on the chosen one).
J BuildLevelRoot(int number, const LevelPlan& plan);
// The record of every level: the shipped ones from their plans, later ones kept as given.
J LevelRecords(const J& existing);

}  // namespace levelgen
