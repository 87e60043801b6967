#include "tools/common/Guns.h"

#include <algorithm>
#include <vector>

namespace toolkit {
namespace {

struct GunSpec {
    const char* finish;  // material of the metal parts
    const char* grip;    // material of the grip
    float bodyLength;    // metres, along z
    float bodyHeight;
    float barrelLength;
    float barrelRadius;
    bool revolver;       // a cylinder instead of a box magazine
    bool scope;          // a tube on top
    bool longStock;      // a shoulder stock behind the grip
    float magazineLength;  // below the grip (box magazines)
    float gripAngle;       // degrees back from vertical
};

// Pistols, revolvers, carbines and rifles, each with its own proportions and finish.
const GunSpec kGuns[] = {
    {"MatGunSteel", "MatGunPolymer", 0.18f, 0.035f, 0.04f, 0.008f, false, false, false, 0.10f, 15},
    {"MatGunBlued", "MatGunGrip", 0.16f, 0.04f, 0.12f, 0.009f, true, false, false, 0.0f, 20},
    {"MatGunNickel", "MatGunGrip", 0.2f, 0.038f, 0.06f, 0.009f, false, false, false, 0.12f, 12},
    {"MatGunSteel", "MatGunGrip", 0.22f, 0.045f, 0.24f, 0.011f, true, false, false, 0.0f, 22},
    {"MatGunPolymer", "MatGunPolymer", 0.21f, 0.04f, 0.05f, 0.009f, false, false, false, 0.16f, 10},
    {"MatGunBrass", "MatGunGrip", 0.19f, 0.042f, 0.18f, 0.012f, true, false, false, 0.0f, 25},
    {"MatGunOlive", "MatGunPolymer", 0.3f, 0.05f, 0.16f, 0.01f, false, false, true, 0.18f, 8},
    {"MatGunBlued", "MatGunGrip", 0.34f, 0.045f, 0.3f, 0.01f, false, true, true, 0.1f, 10},
    {"MatGunNickel", "MatGunPolymer", 0.24f, 0.05f, 0.08f, 0.011f, false, true, false, 0.14f, 14},
    {"MatGunSteel", "MatGunOlive", 0.36f, 0.055f, 0.22f, 0.012f, false, false, true, 0.22f, 6},
    {"MatGunBrass", "MatGunGrip", 0.28f, 0.05f, 0.36f, 0.012f, true, true, true, 0.0f, 12},
    {"MatGunPolymer", "MatGunOlive", 0.4f, 0.06f, 0.34f, 0.013f, false, true, true, 0.2f, 8},
};
static_assert(std::size(kGuns) == 12);

J Part(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& mesh, const std::string& material,
       int layer, glm::vec3 euler = glm::vec3(0.0f)) {
    J p = Placed(name, at, Shape(mesh, material));
    Scale(p, size);
    if (euler != glm::vec3(0.0f)) Rotate(p, euler);
    p["layer"] = layer;
    return p;
}

J Group(const std::string& name, std::vector<J> parts, int layer) {
    J g = Object(name, {}, std::move(parts));
    g["layer"] = layer;
    return g;
}

}  // namespace

float MuzzleZ(int slot) {
    const GunSpec& g = kGuns[std::clamp(slot, 0, 11)];
    return g.bodyLength * 0.5f + g.barrelLength;
}

float MuzzleY(int slot) { return kGuns[std::clamp(slot, 0, 11)].bodyHeight * 0.25f; }

J BuildGun(int slot, int layer) {
    const GunSpec& g = kGuns[std::clamp(slot, 0, 11)];
    const float halfLen = g.bodyLength * 0.5f;
    std::vector<J> body;
    body.push_back(Part("Frame", {0, 0, 0}, {0.03f, g.bodyHeight, g.bodyLength}, "box", g.finish, layer));
    // Cylinders stand along y; a 90 degree turn about x lays the barrel along z (height 2 → length).
    body.push_back(Part("Barrel", {0, MuzzleY(slot), halfLen + g.barrelLength * 0.5f},
                        {g.barrelRadius * 2, g.barrelLength * 0.5f, g.barrelRadius * 2}, "cylinder", g.finish, layer,
                        {90, 0, 0}));
    body.push_back(Part("Grip", {0, -g.bodyHeight * 0.5f - 0.045f, -halfLen + 0.03f}, {0.026f, 0.1f, 0.035f}, "box",
                        g.grip, layer, {-g.gripAngle, 0, 0}));
    body.push_back(Part("Guard", {0, -g.bodyHeight * 0.5f - 0.012f, -halfLen + 0.075f}, {0.008f, 0.024f, 0.05f}, "box",
                        g.finish, layer));
    if (g.scope)
        body.push_back(Part("Scope", {0, g.bodyHeight * 0.5f + 0.025f, 0}, {0.03f, g.bodyLength * 0.35f, 0.03f},
                            "cylinder", "MatGunPolymer", layer, {90, 0, 0}));
    if (g.longStock)
        body.push_back(Part("Stock", {0, -0.01f, -halfLen - 0.12f}, {0.032f, g.bodyHeight * 1.3f, 0.24f}, "box", g.grip,
                            layer, {-6, 0, 0}));
    body.push_back(Part("FrontSight", {0, g.bodyHeight * 0.5f + 0.006f, halfLen - 0.01f}, {0.004f, 0.012f, 0.006f},
                        "box", g.finish, layer));

    std::vector<J> magazine;
    if (g.revolver)
        magazine.push_back(Part("Cylinder", {0, 0, -halfLen * 0.2f}, {0.05f, 0.03f, 0.05f}, "cylinder", g.finish, layer,
                                {90, 0, 0}));
    else
        magazine.push_back(Part("Clip", {0, -g.bodyHeight * 0.5f - g.magazineLength * 0.5f, -halfLen + 0.03f},
                                {0.022f, g.magazineLength, 0.03f}, "box", "MatGunPolymer", layer, {-g.gripAngle, 0, 0}));

    std::vector<J> slider;
    slider.push_back(Part("Top", {0, g.bodyHeight * 0.5f + 0.004f, halfLen * 0.2f},
                          {0.032f, 0.01f, g.bodyLength * (g.revolver ? 0.5f : 0.85f)}, "box",
                          g.revolver ? g.finish : "MatGunSteel", layer));
    if (!g.revolver)
        slider.push_back(Part("Serrations", {0, g.bodyHeight * 0.5f, -halfLen + 0.02f}, {0.034f, 0.012f, 0.03f}, "box",
                              "MatMetal", layer));

    J gun = Object("Gun_" + std::to_string(slot), {},
                   {Group("Body", std::move(body), layer), Group("Magazine", std::move(magazine), layer),
                    Group("Slider", std::move(slider), layer)});
    gun["layer"] = layer;
    return gun;
}

}  // namespace toolkit
