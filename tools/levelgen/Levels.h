#pragma once
// Levels 1 to 12, the first section of the map: stands, crates and bottles standing still,
// spread further and smaller from level to level; from level 9 one stand drifts slowly.
// Each level is described by a LevelPlan.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Builders.h"

namespace levelgen {

struct LevelPlan {
    int bottles;        // bottles standing at the start
    float nearZ, farZ;  // metres in front of the player: nearest and farthest stand
    float halfAngle;    // degrees either side of straight ahead that the stands spread over
    float bottleScale;  // 1 = a 36 cm bottle
    int spareAmmo;      // cartridges beyond one per bottle
    float secondsPerBottle;
    float extraSeconds;
    float driftSpeed;  // metres per second of the one drifting stand; 0: everything stands still
};

const std::vector<LevelPlan>& Levels();

inline constexpr glm::vec3 kPlayerPosition{0.0f, 1.6f, 0.0f};  // the eye stands at this height

// A plank on two posts with its top at `top`, the bottles (or stands) on it.
J Shelf(const std::string& name, glm::vec3 at, float width, float top, std::vector<J> bottles);
// A solid box standing on `at`.
J Wall(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& material);

// The stands, bottles and walls of level n (1 .. 12).
std::vector<J> StaticLevelObjects(int number);
// Seconds and cartridges of level n for `bottles` bottles.
int StaticLevelSeconds(int number, int bottles);
int StaticLevelCartridges(int number, int bottles);

}  // namespace levelgen
