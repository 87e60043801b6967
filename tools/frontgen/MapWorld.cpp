// The level map: a world-space canvas of level buttons along a winding trail, twelve per
// section of 10 units, over a long strip of desert; one path segment per section with a
// closed gate (its child 0) that stands where the opened map ends.
#include <cmath>

#include "FrontScenes.h"
#include "Sprites.h"

namespace frontgen {
namespace {

constexpr float kSectionWidth = 10.0f;  // world x per section (CameraPanning.offsetx)
constexpr float kCanvasScale = 0.01f;   // world units per canvas unit
constexpr float kMapLength = kSectionWidth * kSections;

// World position of level n's button (1-based).
glm::vec2 ButtonAt(int n) {
    const int section = (n - 1) / 12;
    const int i = (n - 1) % 12;
    return {kSectionWidth * float(section) + 0.9f + 0.75f * float(i), 1.1f * std::sin(0.9f * float(i) + float(section))};
}

// Canvas units of a world position on the map canvas (anchored at its left middle).
glm::vec2 OnCanvas(glm::vec2 world) { return world / kCanvasScale; }

J LevelButton(int n) {
    const std::string path = "LevelsScreen/MapCanvas/Levels/L" + std::to_string(n);
    J number = Label("Number", {{0.5f, 0.5f}, {0, 6}, {60, 40}}, std::to_string(n), 30, colour::kInk, true);
    J stars = Picture("Stars", {{0.5f, 0.0f}, {0, -4}, {66, 22}}, StarsSprite(0));
    J lock = Picture("Lock", {{1.0f, 1.0f}, {-6, -6}, {34, 34}}, kLockSprite);
    lock["active"] = n > 1;
    J button = Ui("L" + std::to_string(n), {{0.0f, 0.5f}, OnCanvas(ButtonAt(n)), {64, 64}},
                  {{{"type", "Image"}, {"sprite", kDiscSprite}, {"color", Vec(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f))}},
                   ButtonControl({Click(), Action(path, "levelelement", "calllevel")}),
                   {{"type", "levelelement"}, {"levelno", n}},
                   {{"type", "LevelButton"}, {"txt", path + "/Number"}, {"lockIcon", path + "/Lock"}}},
                  {number, stars, lock});
    button["active"] = n <= 12;  // the lay-out shows the opened sections' buttons
    return button;
}

// A box part of the gate: centre, size and turn about the view axis, in world units and degrees.
J GatePart(const std::string& name, glm::vec3 at, glm::vec3 size, const char* material, float turn = 0.0f) {
    J part = Placed(name, at, Shape("box", material));
    Scale(part, size);
    if (turn != 0.0f) Rotate(part, {0.0f, 0.0f, turn});
    return part;
}

// A ranch gate across the trail at x, seen from the map's camera: two posts, two rails and
// a brace between them, chained shut with a brass padlock.
J Gate(float x) {
    return Placed("Gate", {x, 0.0f, -0.1f}, {},
                  {GatePart("PostA", {-0.42f, 0.0f, 0.0f}, {0.12f, 1.4f, 0.12f}, "MatWood"),
                   GatePart("PostB", {0.42f, 0.0f, 0.0f}, {0.12f, 1.4f, 0.12f}, "MatWood"),
                   GatePart("TopRail", {0.0f, 0.36f, -0.02f}, {0.84f, 0.1f, 0.06f}, "MatWood"),
                   GatePart("LowRail", {0.0f, -0.3f, -0.02f}, {0.84f, 0.1f, 0.06f}, "MatWood"),
                   GatePart("Brace", {0.0f, 0.03f, -0.03f}, {0.95f, 0.08f, 0.05f}, "MatWoodDark", 38.0f),
                   GatePart("Chain", {0.0f, 0.06f, -0.07f}, {0.9f, 0.03f, 0.02f}, "MatMetal"),
                   GatePart("Lock", {0.0f, -0.02f, -0.09f}, {0.16f, 0.14f, 0.04f}, "MatCasing"),
                   GatePart("Shackle", {0.0f, 0.08f, -0.09f}, {0.1f, 0.08f, 0.02f}, "MatMetal")});
}

// The trail through section p's buttons (sections without levels get a straight trail)
// and, as child 0, the gate that closes the map at the start of section p.
J PathSegment(int p) {
    J points = J::array();
    for (int i = 0; i < 12; ++i) {
        const int n = p * 12 + i + 1;
        const glm::vec2 at = n <= kLevels ? ButtonAt(n) : glm::vec2(kSectionWidth * float(p) + 0.9f + 0.75f * float(i), 0.0f);
        points.push_back(Vec(glm::vec3(at, 0.05f)));
    }
    if (p + 1 < kSections) {
        const int next = (p + 1) * 12 + 1;
        const glm::vec2 at = next <= kLevels ? ButtonAt(next) : glm::vec2(kSectionWidth * float(p + 1) + 0.9f, 0.0f);
        points.push_back(Vec(glm::vec3(at, 0.05f)));
    }
    J gate = Gate(kSectionWidth * float(p) + 0.35f);
    gate["active"] = false;
    return Object("Path" + std::to_string(p),
                  {{{"type", "LineRenderer"}, {"enabled", false}, {"points", points}, {"startWidth", 0.12f}, {"endWidth", 0.12f},
                    {"color", Vec(glm::vec4(0.55f, 0.36f, 0.2f, 0.9f))}, {"numCornerVertices", 2}, {"numCapVertices", 2}}},
                  {gate});
}

// Each later section is painted in the colours of its setting, with a landmark of it:
// (ground material, landmark material, landmark size in world units).
struct SectionLook {
    const char* ground;
    const char* landmark;
    glm::vec3 size;
};
constexpr SectionLook kSectionLooks[] = {
    {"MatCanyon", "MatRock", {0.8f, 2.2f, 0.3f}},       {"MatDust", "MatWoodDark", {1.4f, 1.1f, 0.3f}},
    {"MatGravel", "MatMetal", {3.0f, 0.12f, 0.1f}},     {"MatWoodDark", "MatLitWindow", {1.2f, 0.7f, 0.3f}},
    {"MatCave", "MatRock", {1.6f, 1.4f, 0.3f}},         {"MatGrass", "MatRiver", {9.0f, 0.9f, 0.1f}},
};
constexpr int kFirstPaintedSection = 2;

// In front of the ground box (its face at z 0.5), in world units.
J SectionPatches() {
    std::vector<J> out;
    for (int i = 0; i < int(std::size(kSectionLooks)); ++i) {
        const float x = kSectionWidth * float(i + kFirstPaintedSection) + 5.0f;
        J patch = Placed("Patch" + std::to_string(i), {x, 0.0f, 0.47f}, Shape("box", kSectionLooks[i].ground));
        out.push_back(Scale(patch, {kSectionWidth, 9.0f, 0.05f}));
        J mark = Placed("Landmark" + std::to_string(i), {x + 2.6f, -2.6f, 0.35f}, Shape("box", kSectionLooks[i].landmark));
        out.push_back(Scale(mark, kSectionLooks[i].size));
    }
    return Object("SectionLooks", {}, std::move(out));
}

J Ground() {
    J ground = Placed("Ground", {kMapLength * 0.5f - 2.0f, 0.0f, 0.6f}, Shape("box", "MatSand"));
    Scale(ground, {kMapLength + 20.0f, 9.0f, 0.2f});
    std::vector<J> rocks;
    for (int s = 0; s < kSections; ++s) {
        J rock = Placed("Rock" + std::to_string(s), {kSectionWidth * float(s) + 5.0f, -2.4f, 0.3f}, Shape("sphere", "MatRock"));
        Scale(rock, {1.4f, 0.5f, 0.3f});
        rocks.push_back(rock);
        J cactus = Placed("Cactus" + std::to_string(s), {kSectionWidth * float(s) + 8.6f, 2.2f, 0.35f}, Shape("cylinder", "MatCactus"));
        Scale(cactus, {0.18f, 0.5f, 0.18f});
        rocks.push_back(cactus);
    }
    ground["children"] = rocks;
    return ground;
}

}  // namespace

J MapWorld() {
    std::vector<J> buttons;
    for (int n = 1; n <= kLevels; ++n) buttons.push_back(LevelButton(n));
    std::vector<J> paths;
    for (int p = 0; p < kSections; ++p) paths.push_back(PathSegment(p));

    const glm::vec2 canvasSize = glm::vec2(kMapLength, 8.0f) / kCanvasScale;
    J canvas = Object("MapCanvas",
                      {{{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                       {{"type", "RectTransform"}, {"pivot", Vec(glm::vec2(0.0f, 0.5f))}, {"sizeDelta", Vec(canvasSize)}}},
                      {Object("Levels", {{{"type", "RectTransform"}, {"anchorMin", Vec(glm::vec2(0.0f))}, {"anchorMax", Vec(glm::vec2(1.0f))},
                                          {"sizeDelta", Vec(glm::vec2(0.0f))}}},
                              buttons)});
    Scale(canvas, glm::vec3(kCanvasScale));

    J mpdistance = J::array();
    for (int c = 0; c <= kSections; ++c) mpdistance.push_back(c == 0 ? 0.0f : kSectionWidth * float(c) - 5.0f);
    J names = J::array({"Dusty Creek", "Cactus Flats", "Red Canyon", "Ghost Town", "Rail Yard", "Saloon at Night",
                        "Silver Mine", "River Landing", "Silver Springs", "Lone Pine", "Buzzard Bluff", "Sundown Valley",
                        "Thunder Rock", "Bone Dry Basin", "Last Chance"});
    J panner = Object("Panner", {{{"type", "CameraPanning"},
                                  {"cam", kCamera},
                                  {"PanSpeed", 12.0f},
                                  {"minX", 0.0f},
                                  {"maxX", 134.0f},
                                  {"offsetx", kSectionWidth},
                                  {"sectionNames", names},
                                  {"MPdistance", mpdistance},
                                  {"SectionLabel", std::string(kCanvas) + "/LevelselectionScreen/Sign/SectionName"},
                                  {"SectionStarCount", std::string(kCanvas) + "/LevelselectionScreen/Sign/Stars"}}});
    J screen = Object("LevelsScreen", {}, {Ground(), SectionPatches(), canvas, Object("Paths", {}, paths), panner});
    screen["active"] = false;
    return screen;
}

J MapOverlay() {
    J sign = Panel("Sign", {{0.5f, 1.0f}, {0, -50}, {460, 80}}, colour::kPaper,
                   {Label("SectionName", {{0.5f, 0.5f}, {0, 12}, {440, 40}}, "", 32, colour::kInk, true),
                    Label("Stars", {{0.5f, 0.5f}, {0, -22}, {440, 28}}, "", 22, colour::kDarkWood)});
    // On a dark back: the map's ground changes from pale sand to dark wood along the sections.
    J hintBack = Panel("HintBack", {{0.5f, 0.0f}, {0, 24}, {400, 46}}, colour::kDarkWood);  // its lower edge on the screen
    J hint = Label("Hint", {{0.5f, 0.0f}, {0, 30}, {700, 30}}, "Drag to look around the map", 22, colour::kPaper);
    return Inactive(ClearOfNotch(Stretched("LevelselectionScreen", {}, {sign, BackButton(), hintBack, hint})));
}

}  // namespace frontgen
