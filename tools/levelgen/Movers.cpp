#include "Movers.h"

#include <cmath>
#include <string>
#include <vector>

#include "Look.h"
#include "tools/common/Bottles.h"

namespace levelgen {
// The digit in the name picks the broken-glass template of the bottle's colour; the kind
// also picks its shape.
J Bottle(glm::vec3 base, int kind, std::vector<J> extra, float scale) {
    const BottleShape& shape = BottleShapeOf(kind);
    std::vector<J> c = Shape(shape.model, GlassMaterial(kind % kGlassKinds));
    // The collider is the body's cylinder; the thin neck is left out so a shot must be fair.
    c.push_back({{"type", "CylinderCollider"}, {"radius", shape.radius}, {"height", shape.neck},
                 {"center", Vec(glm::vec3(0.0f, shape.neck * 0.5f, 0.0f))}});
    for (J& e : extra) c.push_back(std::move(e));
    J b = Placed("Bottle_" + std::to_string(kind % kGlassKinds), base, std::move(c));
    Scale(b, glm::vec3(scale));
    b["tag"] = "bottle";
    return b;
}

// A board carrying `count` bottles spaced along x; its top is at its origin.
J Board(const std::string& name, glm::vec3 at, int count, int firstKind, std::vector<J> components) {
    const float spacing = 0.32f;
    std::vector<J> kids;
    J plank = Placed("Plank", {0.0f, -0.03f, 0.0f}, SolidBox("MatWood"));
    kids.push_back(Scale(plank, {spacing * float(count) + 0.2f, 0.06f, 0.3f}));
    for (int i = 0; i < count; ++i)
        kids.push_back(Bottle({(float(i) - float(count - 1) * 0.5f) * spacing, 0.0f, 0.0f}, firstKind + i));
    return Placed(name, at, std::move(components), std::move(kids));
}

J Backdrop(float z, float width, float height, const std::string& material) {
    J wall = Placed("Backdrop", {0.0f, height * 0.5f, z}, SolidBox(material));
    return Scale(wall, {width, height, 0.3f});
}

// A post-mounted lamp whose light pulses along a curve.
J PulsingLamp(glm::vec3 at, float cycle) {
    J bulb = Placed("Bulb", {0.0f, 2.2f, 0.0f},
                    {{{"type", "Light"}, {"color", Vec(glm::vec4(1.0f, 0.8f, 0.5f, 1.0f))}, {"range", 8.0f}},
                     {{"type", "LightBehaviorAuto"}, {"GraphScaleX", cycle}, {"GraphScaleY", 1.0f},
                      {"LightCurve", {{"keys", J::array({J::array({0, 0.4}), J::array({0.5, 1.6}), J::array({1, 0.4})})},
                                      {"tangents", "smooth"}}}}});
    J post = Placed("Post", {0.0f, 1.1f, 0.0f}, Shape("cylinder", "MatMetal"));
    Scale(post, {0.08f, 2.2f, 0.08f});
    return Placed("Lamp", at, {}, {post, bulb});
}

// A belt whose texture scrolls, under the cart rails.
J ScrollingBelt(glm::vec3 at, float length) {
    std::vector<J> c = Shape("box", "MatCrate");
    c.push_back({{"type", "ScrollingUVs"}, {"uvAnimationRate", Vec(glm::vec2(0.4f, 0.0f))}});
    J belt = Placed("Belt", at, std::move(c));
    return Scale(belt, {length, 0.05f, 0.5f});
}

J Water(glm::vec3 at) {
    J water = Placed("Water", at,
                     {{{"type", "MeshFilter"}, {"mesh", "plane"}},
                      {{"type", "MeshRenderer"}, {"materials", J::array({"MatGlass1"})}, {"castShadows", false}},
                      {{"type", "WaterMovement"}, {"perlinScale", 0.8f}, {"waveSpeed", 0.6f}, {"waveHeight", 0.15f}}});
    return Scale(water, {0.6f, 1.0f, 0.3f});
}

// A shelf sliding sideways at constant speed; a negative travel slides it to the left.
J SlidingShelf(const std::string& name, glm::vec3 at, int count, int kind, float speed, float travel) {
    return Board(name, at, count, kind,
                 {{{"type", "PingPongAToB"}, {"Speed", speed}, {"Length", std::abs(travel)},
                   {"direction", Vec(glm::vec3(travel < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f))}}});
}

// A cart on a rail with four wheels, bottles on top.
J RailCart(const std::string& name, glm::vec3 at, int count, int kind, float speed, float length) {
    std::vector<J> kids;
    J body = Placed("Body", {0.0f, 0.25f, 0.0f}, SolidBox("MatCrate"));
    kids.push_back(Scale(body, {0.35f * float(count) + 0.2f, 0.3f, 0.5f}));
    J wheels = J::array();
    for (int i = 0; i < 4; ++i) {
        const std::string wheel = "Wheel" + std::to_string(i);
        J w = Placed(wheel, {(i % 2 ? 1.0f : -1.0f) * (0.15f * float(count)), 0.1f, i < 2 ? -0.27f : 0.27f},
                     Shape("cylinder", "MatMetal"));
        Rotate(w, {90.0f, 0.0f, 0.0f});
        kids.push_back(Scale(w, {0.2f, 0.04f, 0.2f}));
        wheels.push_back("@/" + name + "/" + wheel);
    }
    for (int i = 0; i < count; ++i)
        kids.push_back(Bottle({(float(i) - float(count - 1) * 0.5f) * 0.32f, 0.4f, 0.0f}, kind + i));
    return Placed(name, at,
                  {{{"type", "RailContainer"}, {"Speed", speed}, {"Length", length}, {"direction", Vec(glm::vec3(1, 0, 0))},
                    {"WheelSpeed", 60.0f}, {"Wheels", wheels}}},
                  std::move(kids));
}

// Bottles bobbing up and down on a sine wave, each on its own little plate.
J BobbingRow(const std::string& name, glm::vec3 at, int count, int kind, float amplitude) {
    std::vector<J> kids;
    for (int i = 0; i < count; ++i) {
        J plate = Board("Plate" + std::to_string(i), {(float(i) - float(count - 1) * 0.5f) * 0.9f, 0.0f, 0.0f}, 1, kind + i,
                        {{{"type", "Movementcontroller"}, {"moveDir", Vec(glm::vec3(0, 1, 0))}, {"speed", 1.2f + 0.3f * float(i)},
                          {"length", amplitude}}});
        kids.push_back(plate);
    }
    return Placed(name, at, {}, std::move(kids));
}

// A group whose entries bob along their own axes and rock (rest poses stored with the level).
J UpDownGroup(const std::string& name, glm::vec3 at, int count, int kind) {
    std::vector<J> kids;
    J entries = J::array();
    for (int i = 0; i < count; ++i) {
        const std::string child = "Float" + std::to_string(i);
        const glm::vec3 rest((float(i) - float(count - 1) * 0.5f) * 0.8f, 0.3f * float(i % 2), 0.0f);
        kids.push_back(Board(child, rest, 1, kind + i));
        const int dir = i % 4;  // UP, DOWN, RIGHT, LEFT
        const glm::vec3 axes[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
        entries.push_back({{"obj", "@/" + name + "/" + child}, {"pingPongDir", dir}, {"Length", dir < 2 ? 0.35f : 0.2f},
                           {"startPos", Vec(rest)}, {"Speed", 1.0f + 0.25f * float(i)}, {"_direction", Vec(axes[dir])},
                           {"CanRotate", i % 2 == 0}, {"rotationSpeed", 0.4f}});
    }
    return Placed(name, at, {{{"type", "UpDownPingPong"}, {"childObjects", entries}}}, std::move(kids));
}

// A board that swings like a see-saw about its forward axis.
J SwingingBoard(const std::string& name, glm::vec3 at, int count, int kind, float degrees) {
    return Board(name, at, count, kind,
                 {{{"type", "RotationController"}, {"direction", Vec(glm::vec3(0, 0, 1))}, {"Speed", 1.1f},
                   {"AngleToRotate", degrees}}});
}

// A turntable spinning about y with bottles near its rim.
J Turntable(const std::string& name, glm::vec3 at, int count, int kind, float degreesPerTick) {
    std::vector<J> kids;
    J disc = Placed("Disc", {0.0f, -0.03f, 0.0f}, SolidBox("MatWood"));
    kids.push_back(Scale(disc, {1.4f, 0.06f, 1.4f}));
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * float(i) / float(count);
        kids.push_back(Bottle({0.5f * std::cos(a), 0.0f, 0.5f * std::sin(a)}, kind + i));
    }
    return Placed(name, at,
                  {{{"type", "RotationController"}, {"direction", Vec(glm::vec3(0, 1, 0))}, {"Speed", degreesPerTick},
                    {"isConinues", true}}},
                  std::move(kids));
}

// A drum rolling back and forth, a bottle riding on its axle bracket.
J RollingDrum(const std::string& name, glm::vec3 at, int kind) {
    J drum = Placed("Drum", {0.0f, 0.0f, 0.0f}, Shape("cylinder", "MatMetal"));
    Rotate(drum, {90.0f, 0.0f, 0.0f});
    Scale(drum, {0.8f, 0.2f, 0.8f});
    J bottle = Bottle({0.0f, 0.42f, 0.0f}, kind);
    return Placed(name, at,
                  {{{"type", "RotationWithMovement"}, {"Speed", 0.9f}, {"lengthToMove", 1.5f}, {"radius", 4.0f}}},
                  {drum, bottle});
}

namespace {

// What a rope carries: a hook on the rope's end holding a bottle by its lip, so the bottle
// hangs upright below it. The rope turns the hook's forward axis up the rope, so the
// bottle's up axis is turned onto it. The bottle's body loads the rope while it lasts.
J RopeLoad(const std::string& name, glm::vec3 at, int kind) {
    J bottle = Bottle({0.0f, 0.0f, -BottleShapeOf(kind).height * kScale}, kind,
                      {{{"type", "Rigidbody"}, {"isKinematic", true}, {"mass", 0.3f}}});
    Rotate(bottle, {90.0f, 0.0f, 0.0f});
    return Placed(name, at, {}, {bottle});
}

// A rope's line, which `driver` moves, drawn as a lit cord.
J CordLine(const std::string& name, J driver) {
    return Object(name, {{{"type", "LineRenderer"}}, std::move(driver), {{"type", "MeshFilter"}},
                         {{"type", "MeshRenderer"}, {"materials", J::array({"MatRope"})}}, {{"type", "RopeCord"}}});
}

J RopeLine(const std::string& name, const std::string& anchor, const std::string& load) {
    return CordLine(name, {{"type", "RopeController"}, {"whatTheRopeIsConnectedTo", anchor}, {"whatIsHangingFromTheRope", load}});
}

}  // namespace

// A bottle hanging from a rope whose anchor sways.
std::vector<J> HangingBottle(const std::string& name, glm::vec3 anchorAt, int kind, float sway) {
    J anchor = Placed(name + "Anchor", anchorAt,
                      {{{"type", "Movementcontroller"}, {"moveDir", Vec(glm::vec3(1, 0, 0))}, {"speed", 0.8f}, {"length", sway}}});
    J load = RopeLoad(name + "Load", anchorAt - glm::vec3(0.0f, 6.0f, 0.0f), kind);
    return {anchor, load, RopeLine(name + "Rope", "@/" + name + "Anchor", "@/" + name + "Load")};
}

// A bottle travelling a closed loop of two curves, with the loop drawn as a path line.
J CurveLoop(const std::string& name, glm::vec3 at, float width, float height, int kind, float speed) {
    const glm::vec3 points[] = {{-width, 0, 0}, {-width, height, 0}, {width, height, 0}, {width, 0, 0},
                                {width, -height, 0}, {-width, -height, 0}, {-width, 0, 0}};
    std::vector<J> kids;
    J refs = J::array();
    for (int i = 0; i < 7; ++i) {
        kids.push_back(Placed("P" + std::to_string(i), points[i]));
        refs.push_back("@/" + name + "/P" + std::to_string(i));
    }
    kids.push_back(Bottle(points[0], kind));
    const std::string target = "@/" + name + "/" + kids.back()["name"].get<std::string>();
    J path = Placed(name, at,
                    {{{"type", "CurveDisplay"}, {"controlPoints", refs}, {"speed", speed},
                      {"target", target}},
                     {{"type", "LineRenderer"}, {"startWidth", 0.03f}, {"endWidth", 0.03f},
                      {"color", Vec(glm::vec4(0.9f, 0.9f, 0.8f, 0.5f))}}},
                    std::move(kids));
    return path;
}

// A thrower tossing `count` bottles from three launch points on the ground. The bottles
// wait in a row on the ground behind the player, beside the parking spot rather than
// under it, and are live from the start: the level counts them, and it is not won while
// some are still to be thrown.
std::vector<J> Thrower(const std::string& name, glm::vec3 at, int count, int kind) {
    std::vector<J> points, bottles;
    J refs = J::array();
    for (int i = 0; i < 3; ++i) {
        points.push_back(Placed("Launch" + std::to_string(i), {(float(i) - 1.0f) * 2.0f, 0.0f, 0.0f}));
        refs.push_back("@/" + name + "Points/Launch" + std::to_string(i));
    }
    for (int i = 0; i < count; ++i) {
        const glm::vec3 waiting{kParking.x + 2.0f + 0.5f * float(i), 0.0f, kParking.z};
        bottles.push_back(Bottle(waiting, kind + i, {{{"type", "Rigidbody"}, {"mass", 3.0f}, {"angularDrag", 0.2f}}}));
    }
    return {Placed(name + "Points", at, {}, std::move(points)),
            Object(name, {{{"type", "BottlesThrough"}, {"stateData", "CurrentState"}, {"spawnPos", refs}}}, std::move(bottles))};
}


namespace {

// "@/X" references inside a piece put under `carrier` point at "@/<carrier>/X".
void Reparent(J& j, const std::string& carrier) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.rfind("@/", 0) == 0) j = "@/" + carrier + "/" + s.substr(2);
    } else if (j.is_structured()) {
        for (J& e : j) Reparent(e, carrier);
    }
}

}  // namespace

J Riding(const std::string& name, glm::vec3 at, float speed, float travel, J passenger) {
    Reparent(passenger, name);
    passenger["position"] = Vec(glm::vec3(0.0f));
    return Placed(name, at,
                  {{{"type", "PingPongAToB"}, {"Speed", speed}, {"Length", std::abs(travel)},
                    {"direction", Vec(glm::vec3(travel < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f))}}},
                  {std::move(passenger)});
}

std::vector<J> RopeCarousel(const std::string& name, glm::vec3 at, int count, int kind, float degreesPerTick, float radius) {
    std::vector<J> arms;
    std::vector<J> out;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * float(i) / float(count);
        const glm::vec3 tip(radius * std::cos(a), 0.0f, radius * std::sin(a));
        J arm = Placed("Arm" + std::to_string(i), tip * 0.5f, Shape("box", "MatWoodDark"));
        Rotate(arm, {0.0f, -glm::degrees(a), 0.0f});
        arms.push_back(Scale(arm, {radius, 0.12f, 0.12f}));
        arms.push_back(Placed("Tip" + std::to_string(i), tip));
        const std::string rope = name + "Rope" + std::to_string(i);
        out.push_back(RopeLoad(rope + "Load", at + tip - glm::vec3(0.0f, 6.0f, 0.0f), kind + i));
        out.push_back(RopeLine(rope, "@/" + name + "/Tip" + std::to_string(i), "@/" + rope + "Load"));
    }
    J hub = Placed(name, at,
                   {{{"type", "RotationController"}, {"direction", Vec(glm::vec3(0, 1, 0))}, {"Speed", degreesPerTick}, {"isConinues", true}}},
                   std::move(arms));
    out.insert(out.begin(), std::move(hub));
    return out;
}

std::vector<J> Pendulum(const std::string& name, glm::vec3 pivot, int kind, float degrees, float speed) {
    constexpr float kLength = 1.6f;  // to the bob, which holds the bottle by its lip
    J bob = Placed("Bob", {0.0f, -kLength, 0.0f}, {}, {Bottle({0.0f, -BottleShapeOf(kind).height * kScale, 0.0f}, kind)});
    // The posts stand wide of the swing: at most 30 degrees puts the bottle 1 m to the side.
    J beam = Placed("Beam", {0.0f, 0.25f, 0.0f}, Shape("box", "MatWoodDark"));
    Scale(beam, {2.6f, 0.12f, 0.12f});
    std::vector<J> gallows = {beam};
    for (int side : {-1, 1}) {
        J post = Placed(side < 0 ? "PostL" : "PostR", {side * 1.25f, (0.31f - pivot.y) * 0.5f, 0.0f}, Shape("box", "MatWoodDark"));
        gallows.push_back(Scale(post, {0.12f, pivot.y + 0.31f, 0.12f}));
    }
    J swing = Placed(name, pivot,
                     {{{"type", "RotationController"}, {"direction", Vec(glm::vec3(0, 0, 1))}, {"Speed", speed}, {"AngleToRotate", degrees}}},
                     {bob});
    J line = CordLine(name + "Line", {{"type", "Rope"}, {"anchor", "@/" + name}, {"huk", "@/" + name + "/Bob"}});
    return {Placed(name + "Gallows", pivot, {}, std::move(gallows)), swing, line};
}

J SlidingCover(const std::string& name, glm::vec3 at, glm::vec2 size, const std::string& material, float speed, float travel) {
    J pane = Placed("Pane", {0.0f, size.y * 0.5f, 0.0f}, SolidBox(material));
    Scale(pane, {size.x, size.y, 0.06f});
    return Placed(name, at,
                  {{{"type", "PingPongAToB"}, {"Speed", speed}, {"Length", std::abs(travel)},
                    {"direction", Vec(glm::vec3(travel < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f))}}},
                  {pane});
}

J RowsInOrder(const std::string& name, glm::vec3 at, int rows, int count, int kind, glm::vec3 eye) {
    constexpr float kRowGap = 0.7f;  // metres between rows
    constexpr float kSpacing = 0.5f;
    constexpr float kMiddle = 0.17f * kScale;  // a bottle's middle above its base
    std::vector<J> kids;
    for (int r = 0; r < rows; ++r) {
        const float z = at.z + kRowGap * float(r);
        const float grow = (z - eye.z) / (at.z - eye.z);  // the row behind lines up with the one in front as seen from the eye
        const glm::vec3 centre = eye + (at + glm::vec3(0.0f, kMiddle, 0.0f) - eye) * grow - glm::vec3(0.0f, kMiddle, 0.0f);
        std::vector<J> row;
        J plank = Placed("Plank", {0.0f, -0.03f, 0.0f}, SolidBox("MatWood"));
        row.push_back(Scale(plank, {kSpacing * grow * float(count) + 0.3f, 0.06f, 0.3f}));
        for (int i = 0; i < count; ++i)
            row.push_back(Bottle({(float(i) - float(count - 1) * 0.5f) * kSpacing * grow, 0.0f, 0.0f}, kind + i + r));
        kids.push_back(Placed("Row" + std::to_string(r), centre - at, {}, std::move(row)));
    }
    return Placed(name, at, {}, std::move(kids));
}

J Pillars(const std::string& name, glm::vec3 at, int count, float spacing, float height, const std::string& material) {
    std::vector<J> kids;
    for (int i = 0; i < count; ++i) {
        J post = Placed("Pillar" + std::to_string(i), {(float(i) - float(count - 1) * 0.5f) * spacing, height * 0.5f, 0.0f}, SolidBox(material));
        kids.push_back(Scale(post, {0.35f, height, 0.35f}));
    }
    return Placed(name, at, {}, std::move(kids));
}

}  // namespace levelgen
