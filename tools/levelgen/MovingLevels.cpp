/*
 * Turns a level number into the scene objects of that level and into its time and cartridge
 * allowances. Each level is a hand-placed mix of mover builders, set at a distance that grows with
 * the number and closed off by a wall at the back. Nothing is stored between calls: the content
 * depends on the number alone, while both allowances depend only on the bottle count the caller
 * passes in.
 */
#include "MovingLevels.h"

#include <cmath>
#include <string>
#include <vector>

#include "Levels.h"
#include "Look.h"
#include "Movers.h"

namespace levelgen {
namespace {

// For builders that return several objects, such as a rope with its anchor and load. The list is
// taken by value, so moving its elements out empties only this local copy.
void Add(std::vector<J>& kids, std::vector<J> more) {
    for (J& m : more) kids.push_back(std::move(m));
}

// What each level holds: every family of movers and the thrower appear, alone first, then mixed.
std::vector<J> LevelContent(int n) {
    std::vector<J> k;
    // Targets step back 0.3 m per level: 9.0 m at level 13, 9.0 + 0.3 * 11 = 12.3 m at level 24.
    // Placements below are offsets from z, so a whole level shifts together.
    const float z = 9.0f + 0.3f * float(n - kFirstMovingLevel);
    switch (n) {
        case 13:
            // Names repeat between levels but not inside one; keep it so, because "@/X" references
            // find objects by name within the level.
            k.push_back(SlidingShelf("SlideA", {-1.5f, 1.2f, z}, 3, 0, 0.8f, 3.0f));
            k.push_back(SlidingShelf("SlideB", {1.5f, 2.2f, z + 1.0f}, 3, 1, 0.6f, -3.0f));
            k.push_back(PulsingLamp({-4.0f, 0.0f, z - 1.0f}, 2.5f));
            break;
        case 14:
            k.push_back(ScrollingBelt({0.0f, 0.02f, z}, 6.0f));
            k.push_back(RailCart("Cart", {-2.0f, 0.0f, z}, 4, 1, 0.9f, 4.0f));
            k.push_back(SlidingShelf("Slide", {0.0f, 2.0f, z + 1.5f}, 3, 2, 0.7f, 2.0f));
            break;
        case 15:
            k.push_back(BobbingRow("Bobbers", {0.0f, 1.4f, z}, 6, 0, 0.4f));
            k.push_back(PulsingLamp({4.0f, 0.0f, z}, 3.0f));
            break;
        case 16:
            k.push_back(RollingDrum("DrumA", {-1.2f, 0.8f, z}, 1));
            k.push_back(RollingDrum("DrumB", {1.2f, 0.8f, z + 1.0f}, 2));
            k.push_back(BobbingRow("Bobbers", {0.0f, 2.2f, z + 1.5f}, 4, 3, 0.3f));
            break;
        case 17:
            k.push_back(UpDownGroup("Floats", {0.0f, 1.5f, z}, 7, 0));
            k.push_back(Water({0.0f, 0.05f, z - 1.5f}));
            break;
        case 18:
            k.push_back(SwingingBoard("SeeSaw", {-1.5f, 1.5f, z}, 4, 1, 12.0f));
            k.push_back(Turntable("Turntable", {1.8f, 1.0f, z + 0.5f}, 4, 2, 0.6f));
            break;
        case 19:
            Add(k, HangingBottle("RopeA", {-1.5f, 8.0f, z}, 0, 0.8f));
            Add(k, HangingBottle("RopeB", {0.0f, 8.5f, z + 0.5f}, 1, 0.6f));
            Add(k, HangingBottle("RopeC", {1.5f, 8.0f, z}, 2, 0.8f));
            k.push_back(SlidingShelf("Slide", {0.0f, 1.0f, z - 1.0f}, 3, 3, 0.5f, 2.0f));
            break;
        case 20:
            k.push_back(CurveLoop("LoopA", {-1.5f, 2.0f, z}, 1.0f, 0.8f, 0, 0.5f));
            k.push_back(CurveLoop("LoopB", {1.5f, 1.6f, z + 0.5f}, 0.8f, 0.6f, 1, 0.4f));
            k.push_back(BobbingRow("Bobbers", {0.0f, 0.9f, z - 1.0f}, 3, 2, 0.2f));
            break;
        case 21:
            Add(k, Thrower("Thrower", {0.0f, 0.0f, z}, 6, 0));
            break;
        case 22:
            Add(k, Thrower("Thrower", {0.0f, 0.0f, z + 1.0f}, 4, 1));
            k.push_back(RailCart("Cart", {-1.5f, 0.0f, z - 1.0f}, 3, 2, 0.8f, 3.0f));
            k.push_back(SwingingBoard("SeeSaw", {0.0f, 2.6f, z}, 3, 3, 10.0f));
            break;
        case 23:
            Add(k, HangingBottle("Rope", {-2.0f, 8.0f, z}, 0, 0.6f));
            k.push_back(CurveLoop("Loop", {1.5f, 2.0f, z}, 0.9f, 0.7f, 1, 0.5f));
            k.push_back(UpDownGroup("Floats", {0.0f, 1.0f, z - 1.0f}, 4, 2));
            k.push_back(RollingDrum("Drum", {-1.0f, 0.8f, z + 1.0f}, 3));
            k.push_back(PulsingLamp({-4.0f, 0.0f, z}, 2.0f));
            break;
        // Being the default, this branch also answers a number outside 13 to 24, with z still
        // computed from that number.
        default:  // 24, the finale: a bit of everything
            Add(k, Thrower("Thrower", {0.0f, 0.0f, z + 1.5f}, 4, 0));
            Add(k, HangingBottle("Rope", {2.5f, 8.0f, z}, 1, 0.5f));
            k.push_back(Turntable("Turntable", {-2.2f, 1.0f, z}, 3, 2, 0.5f));
            k.push_back(SlidingShelf("Slide", {0.0f, 2.4f, z + 0.5f}, 3, 3, 0.6f, 2.0f));
            k.push_back(BobbingRow("Bobbers", {0.0f, 1.0f, z - 1.0f}, 3, 1, 0.25f));
            k.push_back(ScrollingBelt({0.0f, 0.02f, z - 1.0f}, 4.0f));
            break;
    }
    // The farthest piece above is placed at z + 1.5, so the wall stands at least 1.5 m behind the
    // origin of each one. Move it back too if a piece is ever placed deeper.
    k.push_back(Backdrop(z + 3.0f, 10.0f, 4.0f));
    return k;
}

}  // namespace

std::vector<J> MovingLevelObjects(int number) { return LevelContent(number); }

// Moving targets get more time and three spare cartridges.
int MovingLevelSeconds(int, int bottles) { return 8 * bottles + 20; }
// The level number is ignored here and in the seconds above: six bottles give 8 * 6 + 20 = 68
// seconds and 6 + 3 = 9 cartridges at whichever level.
int MovingLevelCartridges(int, int bottles) { return bottles + 3; }

}  // namespace levelgen
