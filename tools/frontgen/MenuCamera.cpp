// The menu's camera and what travels with it: the main menu's backdrop and bottle shelf,
// and the gun stage with the twelve gun models of the level and their light.
#include <algorithm>

#include "FrontScenes.h"
#include "tools/common/Bottles.h"
#include "tools/common/Guns.h"

namespace frontgen {
namespace {

J Backdrop() {
    J wall = Placed("Wall", {0.0f, 0.0f, 0.0f}, Shape("box", "MatAdobe"));
    Scale(wall, {24.0f, 14.0f, 0.2f});
    J background = Placed("Background", {0.0f, 0.0f, 9.0f}, {}, {wall});
    return background;
}

// The level's bottles, one of each kind and a second wine bottle, standing whole on the
// shelf between the main menu's buttons and the bottom of the screen.
J BottleShelf() {
    constexpr float kScale = 2.5f;
    constexpr float kShelfTop = -1.47f;  // metres below the camera
    J plank = Placed("Plank", {0.0f, kShelfTop - 0.06f, 5.0f}, Shape("box", "MatWood"));
    Scale(plank, {6.4f, 0.12f, 0.6f});
    std::vector<J> children = {plank};
    for (int i = 0; i < 5; ++i) {
        const int kind = i % kBottleKinds;
        J bottle = Placed("Bottle" + std::to_string(i), {-2.4f + 1.2f * float(i), kShelfTop, 5.0f},
                          Shape(BottleShapeOf(kind).model, "MatGlass" + std::to_string(kind)));
        Scale(bottle, glm::vec3(kScale));
        children.push_back(bottle);
    }
    return Object("Bottle3DonScreen", {}, children);
}

// Every gun is sized to fill the stage's box, as long as a rifle or as tall as a pistol,
// and turns slowly about its middle: 0.4 degrees a physics tick, 20 degrees a second.
constexpr glm::vec2 kStage{1.1f, 0.45f};  // metres, length and height

J GunStage() {
    std::vector<J> guns;
    for (int slot = 0; slot < kGunSlots; ++slot) {
        const GunEnvelope& shape = GunEnvelopeOf(slot);
        J gun = BuildGun(slot, 0, -shape.centre());
        gun["components"] = J::array({{{"type", "RotationController"}, {"direction", Vec(glm::vec3(0.0f, 0.4f, 0.0f))},
                                       {"Speed", 1.0f}, {"isConinues", true}}});
        Rotate(gun, {0.0f, 90.0f, 0.0f});  // barrel to the right
        Scale(gun, glm::vec3(std::min(kStage.x / shape.length(), kStage.y / (shape.max.y - shape.min.y))));
        gun["active"] = slot == 0;
        guns.push_back(gun);
    }
    J light = Placed("StageLight", {0.6f, 0.8f, -0.6f},
                     {{{"type", "Light"}, {"lightType", "Directional"}, {"color", Vec(glm::vec4(1.0f, 0.92f, 0.8f, 1.0f))}, {"intensity", 0.6f}}});
    Rotate(light, {35.0f, -30.0f, 0.0f});
    guns.push_back(light);
    // The menu switches the stage light off for good once it returns to the main menu, so
    // the models keep a key light of their own.
    J key = Placed("KeyLight", {0.0f, 0.5f, -1.0f},
                   {{{"type", "Light"}, {"lightType", "Directional"}, {"color", Vec(glm::vec4(1.0f, 0.95f, 0.88f, 1.0f))}, {"intensity", 0.9f}}});
    Rotate(key, {25.0f, 20.0f, 0.0f});
    guns.push_back(key);
    J stage = Placed("GunStage", {0.0f, 0.0f, 1.8f}, {}, guns);
    stage["active"] = false;
    return stage;
}

}  // namespace

J MenuCamera() {
    J camera = Placed(kCamera, {0.9f, 0.0f, -8.0f},
                      {{{"type", "Camera"}, {"fieldOfView", 37.0f}, {"skyTop", Vec(colour::kSky)},
                        {"skyHorizon", Vec(glm::vec4(0.98f, 0.86f, 0.66f, 1.0f))}},
                       {{"type", "Animation"}, {"clip", "map_camera_intro"}, {"playAutomatically", false}}},
                      {Backdrop(), BottleShelf(), GunStage()});
    camera["tag"] = "MainCamera";
    return camera;
}

}  // namespace frontgen
