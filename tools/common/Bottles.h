#pragma once
// The four bottle shapes of the levels, kind k also being glass colour k: wine (green),
// beer (amber), soda (clear) and whisky (brown). meshgen lathes each outline into
// assets/models/<model>; levelgen sizes colliders and ropes from the same numbers.
// About one and a half times real size, so a bottle still reads at the back of a range.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace toolkit {

constexpr int kBottleKinds = 4;

struct BottleShape {
    std::string model;               // file under assets/models
    std::vector<glm::vec2> outline;  // (radius, height) in metres from the base up, closed on the axis
    float radius;                    // of the body: the collider's
    float neck;                      // height where the neck begins; the collider leaves the neck out
    float height;                    // to the top of the lip, where a rope holds it
};

// Any kind wraps into 0..kBottleKinds-1.
const BottleShape& BottleShapeOf(int kind);

// The pieces a bottle breaks into: curved shards of its wall, as (z, y) outlines in metres
// that meshgen bends round a bottle's body into assets/models/<ShardModel(i)>.
constexpr int kShardShapes = 3;
constexpr float kShardThickness = 0.004f;  // metres
const std::vector<glm::vec2>& ShardOutline(int shape);
std::string ShardModel(int shape);

}  // namespace toolkit
