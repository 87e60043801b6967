/*
 * Builds the practice scene as one tree of JSON objects and writes the separate assets that the
 * tree refers to. BuildRangeScene puts the scenery, the player rig and the canvas side by side,
 * and they find each other only through text: object paths, template names and the name of the
 * state asset. Renaming an object therefore means changing each path that leads to it.
 * WriteRangeAssets has to run as well, because the stands and the mouse look refer to files that
 * it writes.
 */
#include "RangeScene.h"

#include "LevelScene.h"
#include "Levels.h"
#include "Look.h"
#include "Movers.h"
#include "Player.h"
#include "RangeGun.h"
#include "Settings.h"
#include "Ui.h"

namespace levelgen {
namespace {

constexpr int kMagazine = 12;
constexpr float kStandUpDelay = 3.0f;  // seconds from a break to the new bottle
constexpr const char* kBottleTemplate = "RangeBottle";
// Used both as the file name of the state asset and as the view's stateData, so the two cannot
// drift apart.
constexpr const char* kState = "PracticeState";

using colour::kHudBack;
using colour::kWood;
constexpr glm::vec4 kPaper = colour::kHudCaption;

// The bottles the stands put up, one template per kind: the level's bottles.
std::string BottleTemplate(int kind) { return std::string(kBottleTemplate) + "_" + std::to_string(kind); }

// The index makes the object's name unique, while its remainder by kGlassKinds picks the bottle,
// so the kinds repeat along the shelves. The height given here is a placeholder that Shelves
// overwrites.
J Stand(int index, float x) {
    return Placed("Stand_" + std::to_string(index), {x, 0.0f, 0.0f},
                  {{{"type", "BottleStand"}, {"bottle", {{"template", BottleTemplate(index % kGlassKinds)}}}, {"standUpDelay", kStandUpDelay}}});
}

// Three shelves at rising distance, each with its stands.
std::vector<J> Shelves() {
    struct Row {
        glm::vec3 at;
        float width, top;
        int stands;
    };
    const Row rows[] = {{{-1.6f, 0.0f, 6.0f}, 2.0f, 1.0f, 3}, {{1.5f, 0.0f, 9.0f}, 2.4f, 1.3f, 4}, {{-0.4f, 0.0f, 13.0f}, 3.0f, 1.6f, 5}};
    std::vector<J> shelves;
    // Runs on across the shelves instead of restarting on each, which gives Stand_0 to Stand_11
    // for the 3 + 4 + 5 stands.
    int index = 0;
    for (const Row& r : rows) {
        std::vector<J> stands;
        for (int i = 0; i < r.stands; ++i) {
            // Spreads the stands evenly about the shelf's middle and keeps them off its ends. The
            // first shelf has a spacing of (2.0 - 0.3) / 3 = 0.57, so its stands are at -0.57, 0
            // and 0.57.
            J stand = Stand(index++, (float(i) - float(r.stands - 1) * 0.5f) * (r.width - 0.3f) / float(r.stands));
            stand["position"][1] = r.top;
            stands.push_back(stand);
        }
        shelves.push_back(Shelf("Shelf_" + std::to_string(shelves.size() + 1), r.at, r.width, r.top, std::move(stands)));
    }
    return shelves;
}

// The table the shooter stands at: a top on four legs, just below the gun.
J Table() {
    std::vector<J> kids;
    J top = Placed("Top", {0.0f, 1.02f, 0.0f}, SolidBox("MatWood"));
    kids.push_back(Scale(top, {1.6f, 0.06f, 0.6f}));
    for (int i = 0; i < 4; ++i) {
        // The two tests on i give the four corners. A leg's outer side is at 0.76 and 0.28, inside
        // the top's edges at 0.8 and 0.3.
        J leg = Placed("Leg", {i % 2 ? 0.72f : -0.72f, 0.5f, i < 2 ? 0.24f : -0.24f}, Shape("box", "MatWoodDark"));
        kids.push_back(Scale(leg, {0.08f, 1.0f, 0.08f}));
    }
    return Placed("Table", {0.0f, 0.0f, 1.8f}, {}, std::move(kids));
}

J Scenery() {
    J range = BuildRange();
    for (J& shelf : Shelves()) range["children"].push_back(std::move(shelf));
    range["children"].push_back(Table());
    // What misses meet: a backstop of planks behind the shelves.
    range["children"].push_back(Wall("Backstop", {0.0f, 0.0f, 17.0f}, {10.0f, 3.0f, 0.3f}, "MatWoodDark"));
    return range;
}

J Player() {
    // The exact complement of the gun camera's mask, so a layer is drawn by one of the two cameras
    // and not by both.
    const int worldMask = ~(1 << kGunLayer);
    J gunCamera = Placed("GunCamera", glm::vec3(0.0f), {Camera(40.0f, 1.0f, "DepthOnly", 1 << kGunLayer)});
    J view = Placed("View", glm::vec3(0.0f),
                    {Camera(40.0f, 0.0f, "Sky", worldMask),
                     {{"type", "MouseLooking"}, {"stateData", kState}, {"senSlider", "Canvas/Hud/Sensitivity"},
                      {"minimumX", -70.0f}, {"maximumX", 70.0f}, {"minimumY", -35.0f}, {"maximumY", 40.0f}},
                     {{"type", "FieldOfViewFollower"}, {"source", kRangeGunCameraPath}}},
                    {gunCamera, BuildRangeGun(kMagazine)});
    view["tag"] = "MainCamera";
    J player = Placed("Player", kPlayerPosition, {}, {view});
    player["tag"] = "Player";
    return player;
}

// A button action on the gun's script. It finds the gun by path, so the names Player, View and
// Handgun must stay as they are.
J Gun(const std::string& op) { return Action(kRangeGunPath, "HandgunScript", op); }

J Hud() {
    const std::string back = "Canvas/Hud/Back";
    J backButton = Button("Back", {{0.0f, 1.0f}, {20, -20}, {120, 56}, {0.0f, 1.0f}}, kWood, "Back",
                            {Action(back, "SceneLoadButton", "Open")}, 26);
    // The button's own click action calls this component through the path in `back`, so both must
    // sit on the same object.
    backButton["components"].push_back(
        {{"type", "SceneLoadButton"}, {"loadScene", {{"template", "LoadingScreen"}}}, {"scene", "menu"}, {"key", "escape"}});
    std::vector<J> kids = {
        backButton,
        AimBack(),
        SensitivitySlider(),
        Label("Title", {{0.5f, 1.0f}, {0, -20}, {400, 50}, {0.5f, 1.0f}}, "Practice", 34, glm::vec4(1.0f), true),
        Panel("Keys", {{0.0f, 0.0f}, {20, 20}, {360, 40}, {0.0f, 0.0f}}, kHudBack,
              {Label("Text", {{0.5f, 0.5f}, {0, 0}, {360, 40}}, "R reload   T inspect   E holster", 20, kPaper)}),
        // As in a level: the ammunition and the buttons clear of the gun at the hip.
        Counter("Ammo", {{1.0f, 0.0f}, {-250, 40}, {225, 48}, {1.0f, 0.0f}}, "Ammo", "0 / 0"),
        IconButton("ScopeButton", {{1.0f, 0.0f}, {-50, 375}, {130, 130}, {1.0f, 0.0f}}, kScopeButtonColour, "scope", "SCOPE",
                   {Gun("Scope")}, 24),
        Button("ReloadButton", {{1.0f, 0.0f}, {-50, 250}, {170, 64}, {1.0f, 0.0f}}, kHudBack, "RELOAD", {Gun("Reload")}, 24),
        // The gun adds its shot to the clicks itself.
        IconButton("FireButton", {{1.0f, 0.0f}, {-75, 40}, {170, 170}, {1.0f, 0.0f}}, kFireButtonColour, "fire", "FIRE", {}, 34)};
    return ClearOfNotch(Ui("Hud", {}, {Stretch()}, std::move(kids)));
}

J Canvas() {
    return Object("Canvas",
                  {{{"type", "Canvas"}, {"scaleMode", "ScaleWithScreenSize"}, {"referenceResolution", Vec(kReference)}, {"matchWidthOrHeight", 0.5f}},
                   {{"type", "RectTransform"}}},
                  {Hud(), Crosshair()});
}

}  // namespace

J BuildRangeScene() {
    return {{"objects", J::array({Object("DataManager", {{{"type", "DataManager"}, {"totalLevels", 24}}}), Sun(), Scenery(),
                                  Player(), Canvas()})}};
}

bool WriteRangeAssets(const std::string& assetDir) {
    // The range is always in play: aiming never waits for a level to start.
    bool ok = WriteJson(assetDir + "/data/" + kState + ".json", {{"type", "GameState"}, {"fields", {{"_GameState", 3}}}});
    // A failed write does not stop the loop: the other templates are still tried, but the gun's
    // animation is then skipped.
    for (int kind = 0; kind < kGlassKinds; ++kind)
        ok &= WriteJson(assetDir + "/templates/" + BottleTemplate(kind) + ".json", Bottle(glm::vec3(0.0f), kind, {}, 1.0f));
    return ok && WriteRangeGunAnimation(assetDir);
}

}  // namespace levelgen
