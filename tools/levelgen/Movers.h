#pragma once
// Builders of the moving targets and ambient props that levels are made of. Each returns
// scene-file objects placed in the level's space (the level root sits at the origin).
// References written "@/X" point at X inside the level (see LevelFiles.h).
#include <string>
#include <vector>

#include "Builders.h"

namespace levelgen {

constexpr float kScale = 1.3f;  // moving targets are a little larger than standing ones
// Where the thrower parks its bottles, behind the player.
constexpr glm::vec3 kParking{-17.0f, 13.0f, -15.0f};

// A bottle of kind `kind` (its shape and glass) tagged "bottle", its base at `base`; the
// digit in its name picks the broken-glass colour.
J Bottle(glm::vec3 base, int kind, std::vector<J> extra = {}, float scale = kScale);
// A board carrying `count` bottles spaced along x; its top is at its origin.
J Board(const std::string& name, glm::vec3 at, int count, int firstKind, std::vector<J> components = {});
// A wall behind the targets: a shot that misses high or wide hits it and counts as a miss.
J Backdrop(float z, float width, float height, const std::string& material = "MatAdobe");
// A post-mounted lamp whose light pulses along a curve of `cycle` seconds.
J PulsingLamp(glm::vec3 at, float cycle);
// A belt whose texture scrolls.
J ScrollingBelt(glm::vec3 at, float length);
J Water(glm::vec3 at);

// A shelf sliding sideways at constant speed; a negative travel slides it to the left.
J SlidingShelf(const std::string& name, glm::vec3 at, int count, int kind, float speed, float travel);
// A cart on a rail with four turning wheels, bottles on top.
J RailCart(const std::string& name, glm::vec3 at, int count, int kind, float speed, float length);
// Bottles bobbing up and down on a sine wave, each on its own plate.
J BobbingRow(const std::string& name, glm::vec3 at, int count, int kind, float amplitude);
// Entries bobbing along their own axes, every other one rocking.
J UpDownGroup(const std::string& name, glm::vec3 at, int count, int kind);
// A board that swings like a see-saw about its forward axis.
J SwingingBoard(const std::string& name, glm::vec3 at, int count, int kind, float degrees);
// A turntable spinning about y with bottles near its rim.
J Turntable(const std::string& name, glm::vec3 at, int count, int kind, float degreesPerTick);
// A drum rolling back and forth, a bottle riding on its axle bracket.
J RollingDrum(const std::string& name, glm::vec3 at, int kind);
// A bottle on a simulated rope whose anchor sways; anchor, load and rope objects.
std::vector<J> HangingBottle(const std::string& name, glm::vec3 anchorAt, int kind, float sway);
// A bottle travelling a closed loop of two curves, drawn as a path line.
J CurveLoop(const std::string& name, glm::vec3 at, float width, float height, int kind, float speed);
// A thrower tossing `count` bottles from three launch points; points and thrower objects.
std::vector<J> Thrower(const std::string& name, glm::vec3 at, int count, int kind);


// Combined movers: `passenger` (any one-object piece, built at its own place) rides a
// carrier that slides back and forth along x by `travel` metres.
J Riding(const std::string& name, glm::vec3 at, float speed, float travel, J passenger);
// Ropes on a rotator: a hub at `at` spins about y, a simulated rope hangs from each arm's
// tip with a bottle 6 m below; hub, then loads and ropes.
std::vector<J> RopeCarousel(const std::string& name, glm::vec3 at, int count, int kind, float degreesPerTick, float radius);
// A bottle swinging stiffly 2 m below `pivot` on a gallows, its rope a straight line.
std::vector<J> Pendulum(const std::string& name, glm::vec3 pivot, int kind, float degrees, float speed);
// A solid pane (glass or crate boards) of size (width, height) sliding along x in front of
// targets: they can be shot only while it is out of the way.
J SlidingCover(const std::string& name, glm::vec3 at, glm::vec2 size, const std::string& material, float speed, float travel);
// Rows of bottles one behind the other as seen from `eye`: each rear bottle hides behind
// the one in front, so a row can only be shot after the row before it.
J RowsInOrder(const std::string& name, glm::vec3 at, int rows, int count, int kind, glm::vec3 eye);
// Solid posts in a row along x: obstacles a curve passes behind.
J Pillars(const std::string& name, glm::vec3 at, int count, float spacing, float height, const std::string& material);

}  // namespace levelgen
