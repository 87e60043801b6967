/*
 * Describes the surroundings of the levels as data and writes them out as templates. Each row of
 * the settings table joins sky, sun and ground values with a function that builds the scenery, and
 * SettingTemplate turns a row into one object tree. WriteSettings saves a template for each row,
 * while SettingOf only returns a reference to one by name, so the files must have been written
 * before a scene that uses them is loaded. The practice range takes the first row's ground and
 * scenery directly. Scattered objects come from generators with fixed seeds, so repeated runs of
 * the same build place them alike.
 */
#include "Settings.h"

#include <algorithm>
#include <random>
#include <vector>

#include "Movers.h"

namespace levelgen {
namespace {

using Scenery = std::vector<J> (*)();

// One row of the settings table. The name is also the template's file name, so changing it changes
// both the file that is written and the references to it. The scenery is held as a function and is
// built only when a template or the range asks for it.
struct SettingPlan {
    const char* name;
    glm::vec4 skyTop, skyHorizon;
    glm::vec4 sunColor;
    float sunIntensity;
    glm::vec3 sunAngles;  // Euler degrees
    const char* ground;   // material
    Scenery scenery;
};

// `at` is the middle of the block's foot, not its centre: half the height is added here, so y = 0
// stands the block on the ground. A wall 5 high gets its centre at 2.5. Scale changes the object
// it is given, which is why some callers ignore its result.
J Block(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& material) {
    J b = Placed(name, at + glm::vec3(0.0f, size.y * 0.5f, 0.0f), Shape("box", material));
    return Scale(b, size);
}

// A block that stops shots: a miss that reaches it counts as a miss.
J Backstop(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& material) {
    J b = Placed(name, at + glm::vec3(0.0f, size.y * 0.5f, 0.0f), SolidBox(material));
    return Scale(b, size);
}

J Fence(const std::string& name, glm::vec3 at, float length, float yaw) {
    std::vector<J> kids;
    // About one post every two metres, with both ends included: a length of 8 gives 5 posts at -4,
    // -2, 0, 2 and 4. The minimum of two keeps the division by posts - 1 below from dividing by
    // zero on a very short fence.
    const int posts = std::max(2, int(length / 2.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float x = -length * 0.5f + length * float(i) / float(posts - 1);
        J post = Placed("Post", {x, 0.6f, 0.0f}, Shape("box", "MatWoodDark"));
        kids.push_back(Scale(post, {0.14f, 1.2f, 0.14f}));
    }
    for (float y : {0.45f, 0.95f}) {
        J rail = Placed("Rail", {0.0f, y, 0.0f}, Shape("box", "MatWood"));
        kids.push_back(Scale(rail, {length, 0.12f, 0.05f}));
    }
    // One collider covers the whole fence, gaps included, so a shot between the rails is stopped
    // too. It sits on the parent, so the final turn takes it round with the posts and rails.
    J fence = Placed(name, at, {{{"type", "BoxCollider"}, {"size", Vec(glm::vec3(length, 1.2f, 0.2f))},
                                 {"center", Vec(glm::vec3(0.0f, 0.6f, 0.0f))}}},
                     std::move(kids));
    return Rotate(fence, {0.0f, yaw, 0.0f});
}

J Cactus(const std::string& name, glm::vec3 at, float height) {
    J trunk = Placed("Trunk", {0.0f, height * 0.5f, 0.0f}, Shape("capsule", "MatCactus"));
    Scale(trunk, {0.35f, height * 0.5f, 0.35f});
    J arm = Placed("Arm", {0.3f, height * 0.6f, 0.0f}, Shape("capsule", "MatCactus"));
    Scale(arm, {0.22f, height * 0.2f, 0.22f});
    return Placed(name, at, {}, {trunk, arm});
}

// Nine hills in a row, one every 20 m from x -80, each shifted by up to 6 m. Their centres lie 2 m
// below the ground, so only the upper part shows. The generator is local, so one setting's hills
// do not depend on another's, but adding a draw changes each hill after it.
J Hills(const char* material, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<J> kids;
    for (int i = 0; i < 9; ++i) {
        const float x = -80.0f + 20.0f * float(i) + 6.0f * u(rng);
        J hill = Placed("Hill", {x, -2.0f, 70.0f + 15.0f * u(rng)}, Shape("sphere", material));
        kids.push_back(Scale(hill, {30.0f + 10.0f * u(rng), 10.0f + 8.0f * u(rng), 18.0f}));
    }
    return Object("Hills", {}, std::move(kids));
}

// A wooden false-front building facing the range; windows lit or dark.
J Facade(const std::string& name, glm::vec3 at, float width, float height, float yaw, const char* paint, bool lit) {
    // The front is 0.4 thick, so its face is at z -0.2. The door and windows are centred at -0.22
    // and stand slightly proud of it, as they would be hidden inside the wall at z 0. The
    // decorated side looks along -z, towards the shooter when yaw is 0, and yaw turns the finished
    // building as a whole.
    std::vector<J> kids = {Block("Front", {0.0f, 0.0f, 0.0f}, {width, height, 0.4f}, paint),
                           Block("Roof", {0.0f, height, 0.4f}, {width + 0.4f, 0.25f, 1.6f}, "MatWoodDark"),
                           Block("Door", {0.0f, 0.0f, -0.22f}, {1.1f, 2.2f, 0.05f}, "MatWoodDark")};
    for (int side : {-1, 1})
        kids.push_back(Block(side < 0 ? "WindowL" : "WindowR", {side * width * 0.3f, height * 0.45f, -0.22f}, {1.0f, 1.2f, 0.05f},
                             lit ? "MatLitWindow" : "MatWoodDark"));
    J f = Placed(name, at, {}, std::move(kids));
    return Rotate(f, {0.0f, yaw, 0.0f});
}

J WaterTower(glm::vec3 at) {
    std::vector<J> kids;
    for (int i = 0; i < 4; ++i)
        kids.push_back(Block("Leg", {(i % 2 ? 1.0f : -1.0f) * 1.2f, 0.0f, (i < 2 ? 1.0f : -1.0f) * 1.2f}, {0.25f, 6.0f, 0.25f},
                             "MatWoodDark"));
    // The tank rests on the legs: its centre at 7.5 less 1.5 is 6.0, the height of the legs. This
    // counts on a cylinder being two units tall at scale 1, so its scale is half its height.
    J tank = Placed("Tank", {0.0f, 7.5f, 0.0f}, Shape("cylinder", "MatWood"));
    kids.push_back(Scale(tank, {3.4f, 1.5f, 3.4f}));
    return Placed("WaterTower", at, {}, std::move(kids));
}

// A notice on a post that always turns to face the shooter.
J Poster(glm::vec3 at) {
    J board = Placed("Board", {0.0f, 2.2f, 0.0f}, Shape("box", "MatPaint"), {});
    // Only the board gets this component, so the post stays still while the board turns.
    board["components"].push_back({{"type", "LookAtCamera"}});
    Scale(board, {1.0f, 1.3f, 0.05f});
    return Placed("Poster", at, {}, {Block("Post", {0.0f, 0.0f, 0.0f}, {0.12f, 1.6f, 0.12f}, "MatWoodDark"), board});
}

// The trunk reaches up to 0.7 of the height and the crown starts at 0.575 of it, so the two
// overlap without a gap at any height. For a height of 5, the trunk ends at 3.5 and the crown
// spans about 2.9 to 5.1.
J Tree(glm::vec3 at, float height) {
    J trunk = Placed("Trunk", {0.0f, height * 0.35f, 0.0f}, Shape("cylinder", "MatWoodDark"));
    Scale(trunk, {0.35f, height * 0.35f, 0.35f});
    J crown = Placed("Crown", {0.0f, height * 0.8f, 0.0f}, Shape("sphere", "MatCactus"));
    Scale(crown, glm::vec3(height * 0.45f));
    return Placed("Tree", at, {}, {trunk, crown});
}

std::vector<J> DesertScenery() {
    std::vector<J> kids = {Fence("BackFence", {0.0f, 0.0f, 34.0f}, 60.0f, 0.0f), Fence("LeftFence", {-24.0f, 0.0f, 14.0f}, 40.0f, 90.0f),
                           Fence("RightFence", {24.0f, 0.0f, 14.0f}, 40.0f, 90.0f),
                           // The shooter's side is closed behind the player: a fence in front would run across the bottom of the view.
                           Fence("NearFence", {0.0f, 0.0f, -3.0f}, 8.0f, 0.0f), Hills("MatRock", 3)};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 8; ++i) {
        // Cacti alternate between the two sides at 27 to 33 m, outside the side fences at 24 m.
        const float side = i % 2 ? 1.0f : -1.0f;
        kids.push_back(Cactus("Cactus", {side * (27.0f + 6.0f * u(rng)), 0.0f, 5.0f + 5.0f * float(i) + 3.0f * u(rng)},
                              1.8f + 1.2f * u(rng)));
    }
    return kids;
}

// Red cliffs close in on both sides and behind; boulders at their feet.
std::vector<J> CanyonScenery() {
    std::vector<J> kids = {Backstop("BackCliff", {0.0f, 0.0f, 30.0f}, {80.0f, 18.0f, 3.0f}, "MatCanyon")};
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 7; ++i)
        for (int side : {-1, 1}) {
            // Cliffs are 5.5 deep but only 5 apart, so neighbours overlap by half a metre and
            // leave no slit between them. Their inner faces lie between 12 and 15 m from the
            // middle.
            const float z = -4.0f + 5.0f * float(i);
            kids.push_back(Block("Cliff", {side * (15.0f + 3.0f * u(rng)), 0.0f, z}, {6.0f, 9.0f + 8.0f * u(rng), 5.5f}, "MatCanyon"));
            J boulder = Placed("Boulder", {side * (11.0f + 2.0f * u(rng)), 0.3f, z + 2.0f}, Shape("sphere", "MatRock"));
            kids.push_back(Scale(boulder, glm::vec3(1.0f + 1.2f * u(rng))));
        }
    // An arch of rock over the far end of the canyon.
    kids.push_back(Block("ArchL", {-9.0f, 0.0f, 26.0f}, {3.0f, 14.0f, 3.0f}, "MatCanyon"));
    kids.push_back(Block("ArchR", {9.0f, 0.0f, 26.0f}, {3.0f, 14.0f, 3.0f}, "MatCanyon"));
    // The lintel starts at 14, where the pillars end, and its width of 21 reaches their outer
    // faces at 10.5 on each side.
    kids.push_back(Block("ArchTop", {0.0f, 14.0f, 26.0f}, {21.0f, 3.0f, 3.0f}, "MatCanyon"));
    return kids;
}

// A dead main street: false fronts on both sides, a water tower, a poster that watches you.
std::vector<J> GhostTownScenery() {
    std::vector<J> kids = {Backstop("BackWall", {0.0f, 0.0f, 31.0f}, {60.0f, 5.0f, 0.5f}, "MatWoodDark"), Hills("MatDust", 9),
                           WaterTower({14.0f, 0.0f, 26.0f}), Poster({-4.5f, 0.0f, 5.0f})};
    const char* paints[] = {"MatWoodDark", "MatPaint", "MatWood"};
    for (int i = 0; i < 5; ++i) {
        const float z = 4.0f + 5.5f * float(i);
        // The left row is turned by 90 degrees and the right row by -90, so both face the street.
        // The right row's paint is shifted by one, so two houses opposite each other never share a
        // colour.
        kids.push_back(Facade("HouseL" + std::to_string(i), {-12.0f, 0.0f, z}, 5.0f, 5.0f + float(i % 3), 90.0f, paints[i % 3], false));
        kids.push_back(Facade("HouseR" + std::to_string(i), {12.0f, 0.0f, z}, 5.0f, 6.0f - float(i % 2), -90.0f, paints[(i + 1) % 3], false));
    }
    return kids;
}

// Tracks across the yard, wagons standing on them, a water tower for the engines.
std::vector<J> RailYardScenery() {
    std::vector<J> kids = {Backstop("Shed", {0.0f, 0.0f, 33.0f}, {70.0f, 8.0f, 1.0f}, "MatPaint"), WaterTower({-16.0f, 0.0f, 20.0f}),
                           Hills("MatGravel", 13)};
    for (int t = 0; t < 3; ++t) {
        // Three tracks at 18, 22 and 26 m, running across the view. Each has one wagon, and the
        // side alternates so that the wagons do not hide one another.
        const float z = 18.0f + 4.0f * float(t);
        for (float dz : {-0.7f, 0.7f}) kids.push_back(Block("Rail", {0.0f, 0.0f, z + dz}, {80.0f, 0.12f, 0.1f}, "MatMetal"));
        for (int s = 0; s < 20; ++s) kids.push_back(Block("Sleeper", {-38.0f + 4.0f * float(s), 0.0f, z}, {0.3f, 0.06f, 2.0f}, "MatWoodDark"));
        kids.push_back(Block("Wagon", {(t % 2 ? 14.0f : -13.0f), 0.4f, z}, {8.0f, 3.0f, 2.6f}, t == 1 ? "MatWood" : "MatPaint"));
    }
    return kids;
}

// The street outside the saloon after dark: lit windows, lamps that breathe.
std::vector<J> SaloonScenery() {
    std::vector<J> kids = {Facade("Saloon", {0.0f, 0.0f, 24.0f}, 16.0f, 7.0f, 0.0f, "MatWood", true),
                           Backstop("BackWall", {0.0f, 0.0f, 26.0f}, {60.0f, 4.0f, 0.5f}, "MatWoodDark"),
                           Facade("Bank", {-12.0f, 0.0f, 12.0f}, 6.0f, 6.0f, 90.0f, "MatPaint", true),
                           Facade("Store", {12.0f, 0.0f, 12.0f}, 6.0f, 5.0f, -90.0f, "MatWoodDark", true)};
    // Close beside the targets: at night they are what lights them.
    for (int i = 0; i < 4; ++i) kids.push_back(PulsingLamp({(i % 2 ? 4.0f : -4.0f), 0.0f, 7.0f + 5.0f * float(i / 2)}, 2.0f + 0.7f * float(i)));
    return kids;
}

// A gallery of the mine: rock all round, timber frames, lanterns, a track into the dark.
std::vector<J> MineScenery() {
    // Walls, roof and end face form a closed box: the walls' inner faces are at 8 m either side,
    // and they run on to z 25, past the front of the face at 23.
    std::vector<J> kids = {Backstop("Face", {0.0f, 0.0f, 24.0f}, {30.0f, 12.0f, 2.0f}, "MatCave"),
                           Block("WallL", {-9.0f, 0.0f, 10.0f}, {2.0f, 12.0f, 30.0f}, "MatCave"),
                           Block("WallR", {9.0f, 0.0f, 10.0f}, {2.0f, 12.0f, 30.0f}, "MatCave"),
                           Block("Roof", {0.0f, 9.0f, 10.0f}, {20.0f, 1.0f, 30.0f}, "MatCave")};
    for (int i = 0; i < 4; ++i) {
        const float z = 3.0f + 5.5f * float(i);
        for (int side : {-1, 1}) kids.push_back(Block("Prop", {side * 7.5f, 0.0f, z}, {0.35f, 8.0f, 0.35f}, "MatWoodDark"));
        // The width of 15.4 takes the beam just past the outer sides of the props, which end at
        // 7.675.
        kids.push_back(Block("Beam", {0.0f, 8.0f, z}, {15.4f, 0.4f, 0.4f}, "MatWoodDark"));
        // Each lamp gets its own period, 1.6, 2.1, 2.6 and 3.1, so they do not pulse in step.
        kids.push_back(PulsingLamp({(i % 2 ? 4.5f : -4.5f), 0.0f, z + 0.6f}, 1.6f + 0.5f * float(i)));
    }
    for (float x : {-0.6f, 0.6f}) kids.push_back(Block("Rail", {x - 4.0f, 0.0f, 10.0f}, {0.08f, 0.1f, 28.0f}, "MatMetal"));
    // Two more lanterns in front of the targets, to the sides: the gallery has no daylight.
    for (float x : {-2.8f, 2.8f}) kids.push_back(PulsingLamp({x, 0.0f, 6.0f}, 2.6f));
    return kids;
}

// A landing on a slow river at sundown: the jetty, the water, trees on the far bank.
std::vector<J> RiverScenery() {
    // Raised 0.02 above the ground plane, since two surfaces at the same height would flicker
    // through each other.
    J river = Placed("River", {0.0f, 0.02f, 24.0f},
                     {{{"type", "MeshFilter"}, {"mesh", "plane"}},
                      {{"type", "MeshRenderer"}, {"materials", J::array({"MatRiver"})}, {"castShadows", false}},
                      {{"type", "WaterMovement"}, {"perlinScale", 0.35f}, {"waveSpeed", 0.4f}, {"waveHeight", 0.25f}}});
    Scale(river, {12.0f, 1.0f, 1.4f});
    std::vector<J> kids = {river, Backstop("FarBank", {0.0f, 0.0f, 33.0f}, {120.0f, 1.5f, 4.0f}, "MatGrass"), Hills("MatGrass", 17),
                           Block("Jetty", {6.0f, 0.0f, 14.0f}, {3.0f, 0.3f, 12.0f}, "MatWood")};
    // i % 2 picks the side of the jetty and i / 2 its near or far end, at z 9 and 19. The piles
    // rise to 0.9, above the deck at 0.3.
    for (int i = 0; i < 4; ++i) kids.push_back(Block("Pile", {4.6f + 2.8f * float(i % 2), -0.5f, 9.0f + 5.0f * float(i / 2) * 2.0f}, {0.3f, 1.4f, 0.3f}, "MatWoodDark"));
    for (int i = 0; i < 10; ++i) kids.push_back(Tree({-40.0f + 9.0f * float(i), 0.0f, 36.0f + 2.0f * float(i % 3)}, 5.0f + float(i % 4)));
    kids.push_back(Block("Boat", {-6.0f, 0.0f, 20.0f}, {1.6f, 0.5f, 4.0f}, "MatWoodDark"));
    return kids;
}

// PlanOf picks rows by position, so their order matters, and the first row is also the practice
// range.
const SettingPlan kSettings[] = {
    {"Desert", {0.22f, 0.45f, 0.78f, 1}, {0.98f, 0.86f, 0.66f, 1}, {1.0f, 0.93f, 0.8f, 1}, 1.15f, {48, -35, 0}, "MatSand", DesertScenery},
    {"Canyon", {0.30f, 0.48f, 0.80f, 1}, {1.0f, 0.78f, 0.58f, 1}, {1.0f, 0.88f, 0.72f, 1}, 1.1f, {62, 20, 0}, "MatSand", CanyonScenery},
    {"GhostTown", {0.30f, 0.28f, 0.45f, 1}, {0.95f, 0.62f, 0.45f, 1}, {1.0f, 0.72f, 0.5f, 1}, 0.9f, {18, -60, 0}, "MatDust", GhostTownScenery},
    {"RailYard", {0.50f, 0.55f, 0.62f, 1}, {0.80f, 0.80f, 0.78f, 1}, {0.92f, 0.92f, 0.95f, 1}, 0.8f, {55, 30, 0}, "MatGravel", RailYardScenery},
    {"SaloonNight", {0.05f, 0.07f, 0.18f, 1}, {0.26f, 0.26f, 0.42f, 1}, {0.6f, 0.7f, 1.0f, 1}, 0.5f, {40, 25, 0}, "MatDust", SaloonScenery},
    {"Mine", {0.26f, 0.20f, 0.15f, 1}, {0.46f, 0.36f, 0.26f, 1}, {0.95f, 0.75f, 0.5f, 1}, 0.4f, {70, 0, 0}, "MatCave", MineScenery},
    {"RiverLanding", {0.35f, 0.32f, 0.60f, 1}, {1.0f, 0.55f, 0.35f, 1}, {1.0f, 0.65f, 0.4f, 1}, 1.0f, {14, 40, 0}, "MatGrass", RiverScenery},
};

// Sections 1 and 2 share the desert; each later section has its own setting.
const SettingPlan& PlanOf(int section) { return kSettings[std::clamp(section - 1, 0, int(std::size(kSettings)) - 1)]; }

std::vector<J> GroundAndScenery(const SettingPlan& s) {
    J ground = Placed("Ground", {0.0f, 0.0f, 0.0f}, Shape("plane", s.ground));
    Scale(ground, {20.0f, 1.0f, 20.0f});
    // The collider is on the scaled ground object, so its 10 by 10 grows to 200 by 200. Its centre
    // lies half its thickness down, which puts its upper face exactly at height 0, where the
    // scenery stands.
    ground["components"].push_back({{"type", "BoxCollider"}, {"size", Vec(glm::vec3(10.0f, 0.02f, 10.0f))},
                                    {"center", Vec(glm::vec3(0.0f, -0.01f, 0.0f))}});
    std::vector<J> kids = {ground};
    for (J& k : s.scenery()) kids.push_back(std::move(k));
    return kids;
}

// The paths that begin with a slash name objects outside this template, so a scene that uses it
// needs a Player with a View and a Sun at its top level.
J SettingTemplate(const SettingPlan& s) {
    std::vector<J> kids = GroundAndScenery(s);
    return Object("Setting",
                  {{{"type", "LevelSetting"}, {"sky", "/Player/View"}, {"skyTop", Vec(s.skyTop)}, {"skyHorizon", Vec(s.skyHorizon)},
                    {"sun", "/Sun"}, {"sunColor", Vec(s.sunColor)}, {"sunIntensity", s.sunIntensity}, {"sunAngles", Vec(s.sunAngles)}}},
                  std::move(kids));
}

}  // namespace

// The section is lowered by one and clamped to the table: 0 and 1 both give Desert, 2 gives
// Canyon, and 7 or more gives RiverLanding. The path must match the one that WriteSettings writes
// to.
J SettingOf(int section) { return {{"template", std::string("settings/") + PlanOf(section).name}}; }

// Has no LevelSetting component, so the first row's sky and sun values are not applied here. The
// caller adds its own objects to the children.
J BuildRange() { return Object("Range", {}, GroundAndScenery(kSettings[0])); }

std::string SettingName(int section) { return PlanOf(section).name; }

bool WriteSettings(const std::string& assetDir) {
    bool ok = true;
    // Uses &= so that one failed file does not keep the others from being written; the result is
    // true only if all of them succeeded.
    for (const SettingPlan& s : kSettings) ok &= WriteJson(assetDir + "/templates/settings/" + s.name + ".json", SettingTemplate(s));
    return ok;
}

}  // namespace levelgen
