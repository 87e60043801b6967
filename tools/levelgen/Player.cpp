/*
 * Builds the player's object tree and writes the animation files that drive the weapon in it. The
 * view carries three cameras and the weapon as children, so they turn with the eye, and layers
 * decide which camera draws what. Scene parts and animation meet only through names: components
 * hold path strings, and the clips address Pose and Recoil below the weapon. Renaming an object
 * therefore means changing the path constants, the clip curves and the controller's fields
 * together.
 */
#include "Player.h"

#include <algorithm>

#include "tools/common/Guns.h"

namespace levelgen {
namespace {

// Under the scope the eye is at the lens: the gun drops out of the scope's view.
constexpr glm::vec3 kScopedPose{0.04f, -0.32f, 0.3f};

// Every gun's muzzle sits on one point ahead of the pose, so the one muzzle flash fits
// them all; a gun longer than kViewLength is drawn smaller, so a rifle takes no more of
// the screen than a long revolver.
constexpr glm::vec3 kMuzzle{0.0f, 0.0215f, 0.127f};
// Caps the drawn length: a 0.6 m gun gets the scale 0.30 / 0.6 = 0.5, while one of 0.25 m keeps
// its size because the scale is limited to 1.
constexpr float kViewLength = 0.30f;  // metres

// An empty marker object that gives a script a position to spawn an effect at.
J Point(const std::string& name, glm::vec3 at) {
    J p = Placed(name, at);
    p["layer"] = kGunLayer;
    return p;
}

// A sound player of its own per weapon sound, so a reload never cuts the shot it follows.
J Sound(const std::string& name, const char* clip) {
    // Silent at load because playOnAwake is off; the clip is fixed here, and PlayerAnim is given
    // the path of the object to play it.
    J s = Object(name, {{{"type", "AudioSource"}, {"clip", clip}, {"output", "Sfx"}, {"playOnAwake", false}}});
    s["layer"] = kGunLayer;
    return s;
}

// Assembles the tree Weapon / Pose / Recoil / guns. Hip and aim move Pose while the kick moves
// Recoil, so the two motions add up instead of overwriting each other.
J Weapon() {
    std::vector<J> guns;
    for (int i = 0; i < kGunSlots; ++i) {
        const GunEnvelope& shape = GunEnvelopeOf(i);
        const float scale = std::min(1.0f, kViewLength / shape.length());
        J gun = BuildGun(i, kGunLayer);
        // Scaling works about the gun's own origin, so the muzzle offset has to shrink by the same
        // factor. With a muzzle at z 0.4 and scale 0.5 the gun goes to 0.127 - 0.2 = -0.073, and
        // its muzzle lands at -0.073 + 0.2 = 0.127, the z of kMuzzle.
        gun["position"] = Vec(kMuzzle - shape.muzzle * scale);
        guns.push_back(Scale(gun, glm::vec3(scale)));
    }
    // The recoil object carries the guns; the pose object above it moves between hip and aim.
    J recoil = Object("Recoil", {}, std::move(guns));
    // Set before recoil is copied into the pose below; a change made to this variable afterwards
    // would not reach the tree.
    recoil["layer"] = kGunLayer;
    J pose = Placed("Pose", kHipPose, {}, {recoil});
    pose["layer"] = kGunLayer;
    // The effect points are siblings of Pose, so neither the aim pose nor the recoil moves them.
    // Both muzzle points sit at the hip muzzle, (0.04, -0.0835, 0.527) in the weapon's space.
    std::vector<J> kids = {pose,
                           GunLight(),
                           Point("Muzzle", kHipPose + kMuzzle),
                           Point("Muzzle2", kHipPose + kMuzzle),
                           Point("CasingPort", kHipPose + glm::vec3(0.02f, 0.03f, 0.0f)),
                           Sound("ShotAudio", "shot"),
                           Sound("ReloadAudio", "reload")};
    // The Animator belongs on this object because the clip paths, such as "Pose/Recoil", are
    // written starting from its children.
    J weapon = Object("Weapon",
                      {{{"type", "Animator"}, {"controller", "weapon"}},
                       {{"type", "PlayerAnim"},
                        {"muzzleParticles", {{"template", "MuzzleFlash"}}},
                        {"muzzleSpot", std::string(kWeaponPath) + "/Muzzle"},
                        {"muzzleSpot2", std::string(kWeaponPath) + "/Muzzle2"},
                        {"casingPrefab", {{"template", "Casing"}}},
                        {"casingSpawnPoint", std::string(kWeaponPath) + "/CasingPort"},
                        {"shotAudio", std::string(kWeaponPath) + "/ShotAudio"},
                        {"reloadAudio", std::string(kWeaponPath) + "/ReloadAudio"},
                        {"scopeButton", "Canvas/Hud/ScopeButton"}}},
                      std::move(kids));
    weapon["layer"] = kGunLayer;
    return weapon;
}

// Entry i is the path of that part in gun i, so the lists made for bodies, magazines and sliders
// line up by gun index. The paths rely on the models being called Gun_0, Gun_1 and so on.
J GunParts(const char* part) {
    J list = J::array();
    for (int i = 0; i < kGunSlots; ++i)
        list.push_back(std::string(kWeaponPath) + "/Pose/Recoil/Gun_" + std::to_string(i) + "/" + part);
    return list;
}

// Clips are written as not looping; the states that hold a pose ask for looping in the controller
// instead.
J Clip(float length, std::vector<J> curves) { return {{"length", length}, {"loop", false}, {"curves", std::move(curves)}}; }

// Keys are (time in seconds, value) pairs, written in the order given, so list them by rising
// time.
J Curve(const std::string& path, const std::string& property, std::vector<std::pair<float, float>> keys) {
    J k = J::array();
    for (auto [t, v] : keys) k.push_back(J::array({t, v}));
    return {{"path", path}, {"component", "Transform"}, {"property", property}, {"keys", k}, {"tangents", "smooth"}};
}

// Two equal keys per axis hold the weapon still for the whole clip. The movement between hip and
// scope comes from the 0.15 second blend between the two states, not from the clips.
J PoseClip(glm::vec3 at) {
    return Clip(0.2f, {Curve("Pose", "position.x", {{0, at.x}, {0.2f, at.x}}), Curve("Pose", "position.y", {{0, at.y}, {0.2f, at.y}}),
                       Curve("Pose", "position.z", {{0, at.z}, {0.2f, at.z}})});
}

}  // namespace

// A small key light above and left of the gun, too short to reach the world: the gun stays
// lit whichever way the player faces the sun.
J GunLight() {
    // Anchored to the hip pose rather than to the moving weapon, so it ends up at (-0.08, 0.035,
    // 0.3) in its parent's space and stays there during recoil.
    J light = Placed("GunLight", kHipPose + glm::vec3(-0.12f, 0.14f, -0.1f),
                     {{{"type", "Light"}, {"lightType", "Point"}, {"color", Vec(glm::vec4(1.0f, 0.95f, 0.88f, 1.0f))},
                       {"intensity", 1.6f}, {"range", 0.6f}}});
    light["layer"] = kGunLayer;
    return light;
}

// The clip planes and sky colours are shared by each camera built here; callers choose only the
// field of view, the drawing order, the clearing and the layers.
J Camera(float fov, float depth, const char* clearFlags, int cullingMask) {
    return {{"type", "Camera"}, {"fieldOfView", fov}, {"depth", depth}, {"clearFlags", clearFlags},
            {"cullingMask", cullingMask}, {"nearClipPlane", 0.05f}, {"farClipPlane", 400.0f},
            // A warm desert sky: pale dust at the horizon, deep blue overhead.
            {"skyTop", Vec(glm::vec4(0.22f, 0.45f, 0.78f, 1.0f))},
            {"skyHorizon", Vec(glm::vec4(0.98f, 0.86f, 0.66f, 1.0f))}};
}

J BuildPlayer() {
    // Clears bits 8 and 9 and leaves the other layers on: 1 << 8 is 256, 1 << 9 is 512, and the
    // mask is the complement of 768. Without this the eye would draw the gun and the broken glass
    // as well as their own cameras.
    const int worldMask = ~((1 << kGunLayer) | (1 << kDebrisLayer));
    // Depths 0, 0.5 and 1 order the world, the debris and the gun. The later two clear depth only,
    // which keeps the picture beneath them and lets the gun show in front of a near wall. The
    // other two cameras take their field of view from this one through FieldOfViewFollower, so a
    // zoom needs to change only this camera.
    J gunCamera = Placed("GunCamera", glm::vec3(0.0f), {Camera(40.0f, 1.0f, "DepthOnly", 1 << kGunLayer)});
    J debrisCamera = Placed("DebrisCamera", glm::vec3(0.0f), {Camera(40.0f, 0.5f, "DepthOnly", 1 << kDebrisLayer),
                                                              {{"type", "FieldOfViewFollower"}, {"source", kGunCameraPath}}});
    // Starts switched off; PlayerController receives its path as gunCamera2.
    debrisCamera["active"] = false;
    J view = Placed("View", glm::vec3(0.0f),
                    {Camera(40.0f, 0.0f, "Sky", worldMask),
                     {{"type", "MouseLooking"}, {"stateData", "CurrentState"}, {"senSlider", "Canvas/Hud/Sensitivity"},
                      {"minimumY", -40.0f}, {"maximumY", 50.0f}},
                     {{"type", "CameraShake"}},
                     {{"type", "FieldOfViewFollower"}, {"source", kGunCameraPath}}},
                    {gunCamera, debrisCamera, Weapon()});
    view["tag"] = "MainCamera";

    // Wires the controller by name: the strings are scene paths, templates, or names of shared
    // events and data, so each must match an object or asset defined elsewhere in the generated
    // project.
    J controller = {{"type", "PlayerController"},
                    {"onShoot", "OnShoot"},
                    {"onBottleHit", "OnBottleHit"},
                    {"bottleParticle", {{"template", "BottleBurst"}}},
                    {"gunCamera", kGunCameraPath},
                    {"gunCamera2", kSecondCameraPath},
                    {"timeGap", 0.35f},
                    {"_cam", kViewPath},
                    {"stateData", "CurrentState"},
                    {"_ammoTxt", "Canvas/Hud/Ammo/Count"},
                    {"GunBody", GunParts("Body")},
                    {"GunMagazine", GunParts("Magazine")},
                    {"GunSlider", GunParts("Slider")},
                    {"data", "LevelData"},
                    {"lvlNo", "LevelNumber"},
                    {"CanvasRect", "Canvas"},
                    {"uiElement", "Canvas/HitMarker"},
                    {"uiAnimation", "Canvas/HitMarker"},
                    {"scopeBtn", "Canvas/Hud/ScopeButton"},
                    {"scopeView", "Canvas/ScopeView"},
                    {"fireBtn", "Canvas/Hud/FireButton"},
                    {"aimimg", "Canvas/Crosshair"}};
    // Templates BrokenGlass_0 to BrokenGlass_3, listed so that the array index equals the number
    // in the name.
    J broken = J::array();
    for (int k = 0; k < 4; ++k) broken.push_back({{"template", "BrokenGlass_" + std::to_string(k)}});
    controller["BrokenGlass"] = broken;
    // The eye height of 1.6 is set here, and the view sits at zero offset, so turning the view
    // does not shift the eye.
    J player = Placed("Player", glm::vec3(0.0f, 1.6f, 0.0f), {controller}, {view});
    player["tag"] = "Player";
    return player;
}

// Returns false if one of the writes fails, though files already written stay on disk.
bool WriteWeaponAnimation(const std::string& assetDir) {
    const std::string dir = assetDir + "/anim/";
    // The && skips the aim clip when the hip clip fails. The writes after it use &=, which still
    // attempts each file and remembers an earlier failure.
    bool ok = WriteJson(dir + "weapon_hip.clip.json", PoseClip(kHipPose)) && WriteJson(dir + "weapon_aim.clip.json", PoseClip(kScopedPose));
    // A kick back and up, then settling.
    ok &= WriteJson(dir + "weapon_shot.clip.json",
                    Clip(0.25f, {Curve("Pose/Recoil", "position.z", {{0, 0}, {0.04f, -0.05f}, {0.25f, 0}}),
                                 Curve("Pose/Recoil", "rotation.x", {{0, 0}, {0.04f, -9.0f}, {0.25f, 0}})}));
    // Tilts 35 degrees and dips 5 cm by 0.3 s, holds until 0.6 s and is back at zero at 0.8 s, so
    // leaving the state at its end causes no jump.
    ok &= WriteJson(dir + "weapon_reload.clip.json",
                    Clip(0.8f, {Curve("Pose/Recoil", "rotation.z", {{0, 0}, {0.3f, 35.0f}, {0.6f, 35.0f}, {0.8f, 0}}),
                                Curve("Pose/Recoil", "position.y", {{0, 0}, {0.3f, -0.05f}, {0.6f, -0.05f}, {0.8f, 0}})}));
    ok &= WriteJson(dir + "weapon_ready.clip.json",
                    Clip(0.1f, {Curve("Pose/Recoil", "position.z", {{0, 0}, {0.1f, 0}}),
                                Curve("Pose/Recoil", "rotation.x", {{0, 0}, {0.1f, 0}})}));
    // The two layers animate different objects, Pose and Pose/Recoil, so a shot can play while the
    // weapon is still moving to the scope. No transition leads into Shot or Reload: they have to
    // be started directly by state name, and return to Ready once their clip has run out.
    J controller = {
        {"parameters", J::array({{{"name", "Aim"}, {"type", "bool"}}})},
        {"layers",
         J::array({{{"name", "Pose"}, {"weight", 1}, {"default", "Hip"},
                    {"states", J::array({{{"name", "Hip"}, {"clip", "weapon_hip"}, {"loop", true}},
                                         {{"name", "Aim"}, {"clip", "weapon_aim"}, {"loop", true}}})},
                    {"transitions",
                     J::array({{{"from", "Hip"}, {"to", "Aim"}, {"conditions", J::array({{{"param", "Aim"}}})}, {"duration", 0.15}},
                               {{"from", "Aim"}, {"to", "Hip"}, {"conditions", J::array({{{"param", "Aim"}, {"is", false}}})},
                                {"duration", 0.15}}})}},
                   {{"name", "Action"}, {"weight", 1}, {"default", "Ready"},
                    {"states", J::array({{{"name", "Ready"}, {"clip", "weapon_ready"}, {"loop", true}},
                                         {{"name", "Shot"}, {"clip", "weapon_shot"}},
                                         {{"name", "Reload"}, {"clip", "weapon_reload"}}})},
                    {"transitions", J::array({{{"from", "Shot"}, {"to", "Ready"}, {"exitTime", 1.0}, {"duration", 0.05}},
                                              {{"from", "Reload"}, {"to", "Ready"}, {"exitTime", 1.0}, {"duration", 0.05}}})}}})}};
    ok &= WriteJson(dir + "weapon.controller.json", controller);
    return ok;
}

}  // namespace levelgen
