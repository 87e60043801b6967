#pragma once
// The autoplay bot: plays a range of levels the way a player does and prints one JSON line
// per level and a summary line to stdout. It aims with injected drag touches on the aiming
// side of the screen, presses the objective panel's play button and the fire button with
// injected touches on them (so the UI's pointer path fires), and moves on through the win
// screen's next button. The saved record is written by the game as usual.
namespace gf {
class World;
}

namespace glassfire {

struct AutoplayPlan {
    int firstLevel = 1;
    int lastLevel = 1;
};

void InstallAutoplay(gf::World& world, const AutoplayPlan& plan);

}  // namespace glassfire
