/*
 * Builds the handgun as a scene object with its script, and writes the clips and the controller
 * that animate it. Motion is described as a fixed set of channels, and the shared clip helper
 * fills in those a movement leaves alone, so states do not leak values into each other. The
 * model's child names, the channel paths, the clip file names and the controller's state names
 * form one contract held together by strings. A change to one side needs the same change on the
 * other.
 */
#include "RangeGun.h"

#include <map>
#include <utility>

#include "Player.h"

namespace levelgen {
namespace {

// Where the gun sits in front of the eye: at the hip where the level holds its guns, centred
// and low under the sight when aiming.
constexpr glm::vec3 kHip = kHipPose;
// With x at zero the gun is centred, and it sits 2 cm higher and 2 cm farther out than at the hip.
constexpr glm::vec3 kAim{0.0f, -0.085f, 0.42f};
// Low and to the right. Holstering ends here and taking out starts here, so the two clips join
// without a jump.
constexpr glm::vec3 kHolstered{0.12f, -0.35f, 0.30f};
// Shared by the flash and the sparks, so both leave the same point.
constexpr glm::vec3 kMuzzle{0.0f, 0.030f, 0.15f};         // in the gun's space
constexpr glm::vec3 kCasingPort{0.02f, 0.04f, 0.06f};
// Negative z is towards the eye. The fire, empty reload and held-back clips share this value, so
// the slide stops at the same place in all three.
constexpr float kSlideBack = -0.035f;                    // metres the slide travels
constexpr glm::vec3 kMagazineOut{0.0f, -0.16f, -0.04f};  // along the grip, below the hand

// Prefix of the scene paths that BuildRangeGun hands to the script.
const std::string kGun = std::string(kRangeGunPath);

// Every animated number of the gun, so each state sets all of them and none keeps a
// value from the state before.
enum Channel { PosX, PosY, PosZ, RotX, RotY, RotZ, SlideZ, MagY, MagZ, kChannels };

// Where one channel is written: the object's path below the Animator and the property of its
// Transform.
struct ChannelTarget {
    const char* path;
    const char* property;
};
// Indexed by Channel, so the order must follow the enum. A channel added there without an entry
// here would still compile and leave null pointers in the table.
constexpr ChannelTarget kTargets[kChannels] = {
    {"Model", "position.x"}, {"Model", "position.y"}, {"Model", "position.z"},
    {"Model", "rotation.x"}, {"Model", "rotation.y"}, {"Model", "rotation.z"},
    {"Model/Slide", "position.z"}, {"Model/Magazine", "position.y"}, {"Model/Magazine", "position.z"}};

using Keys = std::vector<std::pair<float, float>>;

// A clip of `length` seconds: the channels given move by their keys, the others rest at the pose.
J GunClip(float length, bool loop, glm::vec3 pose, std::map<Channel, Keys> moving) {
    // Listed in Channel order. Only the position depends on the pose; rotations, slide and
    // magazine rest at zero.
    const float rest[kChannels] = {pose.x, pose.y, pose.z, 0, 0, 0, 0, 0, 0};
    J curves = J::array();
    for (int c = 0; c < kChannels; ++c) {
        const auto found = moving.find(Channel(c));
        // Given keys replace the resting value completely and are absolute, not offsets from the
        // pose, which is why callers write pose.z or kHip.x into them. They should span the clip
        // from 0 to length. A channel not given gets two equal keys and so stays still.
        const Keys keys = found != moving.end() ? found->second : Keys{{0.0f, rest[c]}, {length, rest[c]}};
        J k = J::array();
        for (auto [t, v] : keys) k.push_back(J::array({t, v}));
        curves.push_back({{"path", kTargets[c].path}, {"component", "Transform"}, {"property", kTargets[c].property},
                          {"keys", k}, {"tangents", "smooth"}});
    }
    return {{"length", length}, {"loop", loop}, {"curves", curves}};
}

// A kick back and up with the slide cycling, at a pose.
J FireClip(glm::vec3 pose, float kick) {
    // At the hip, kick 1 moves z from 0.40 to 0.36 and tilts by -10 degrees; when aiming, kick 0.6
    // gives 0.42 to 0.396 and -6 degrees. The slide ignores the kick and always makes its full
    // travel, closed again at 0.1 s while the body settles until 0.3 s.
    return GunClip(0.3f, false, pose,
                   {{PosZ, {{0, pose.z}, {0.04f, pose.z - 0.04f * kick}, {0.3f, pose.z}}},
                    {RotX, {{0, 0}, {0.04f, -10.0f * kick}, {0.3f, 0}}},
                    {SlideZ, {{0, 0}, {0.03f, kSlideBack}, {0.1f, 0}}}});
}

// Tilted to the left, the magazine out and a fresh one in; an empty gun then has its slide released.
J ReloadClip(float length, bool releaseSlide) {
    // Phases scale with the length: 1.5 s gives 0.375, 0.75 and 1.05. The fixed 0.1 s for pulling
    // the magazine must fit between in and swap, so a length of 0.4 s or less would put the keys
    // out of order.
    const float in = length * 0.25f, swap = length * 0.5f, back = length * 0.7f;
    std::map<Channel, Keys> moving = {
        {RotZ, {{0, 0}, {in, 30.0f}, {back, 30.0f}, {length, 0}}},
        {RotX, {{0, 0}, {in, 12.0f}, {back, 12.0f}, {length, 0}}},
        {MagY, {{0, 0}, {in, 0}, {in + 0.1f, kMagazineOut.y}, {swap, kMagazineOut.y}, {back, 0}, {length, 0}}},
        {MagZ, {{0, 0}, {in, 0}, {in + 0.1f, kMagazineOut.z}, {swap, kMagazineOut.z}, {back, 0}, {length, 0}}}};
    // The slide starts held back and closes in 0.06 s, just after the magazine is home: from 1.05
    // to 1.11 s in the 1.5 s reload. Without this the slide channel would rest forward for the
    // whole clip.
    if (releaseSlide) moving[SlideZ] = {{0, kSlideBack}, {back, kSlideBack}, {back + 0.06f, 0}, {length, 0}};
    // Reloading plays at the hip even if it began while aiming, and both reload states lead back
    // to Idle.
    return GunClip(length, false, kHip, moving);
}

// Clip is the file name without its ".clip.json" ending, so it must match a name in
// WriteRangeGunAnimation.
J State(const std::string& name, const std::string& clip, bool loop) {
    return {{"name", name}, {"clip", clip}, {"loop", loop}};
}

// A transition taken on its conditions, without waiting for the clip to finish.
J When(const std::string& from, const std::string& to, std::vector<J> conditions, float duration) {
    return {{"from", from}, {"to", to}, {"conditions", std::move(conditions)}, {"duration", duration}};
}

// A transition without conditions: exitTime is a fraction of the clip, so 1.0 leaves when it has
// played through once.
J AtEnd(const std::string& from, const std::string& to, float duration) {
    return {{"from", from}, {"to", to}, {"exitTime", 1.0}, {"duration", duration}};
}

// For bool parameters, which hold their value until changed; triggers use Fired below, which has
// no value to compare.
J Is(const std::string& param, bool value = true) { return {{"param", param}, {"is", value}}; }
J Fired(const std::string& trigger) { return {{"param", trigger}}; }

// No transition leads into the fire and reload states, so they have to be started directly by
// name. Holster is a bool: the gun stays in that state while it is true, and goes through Take Out
// once it turns false. After a reload with Aim still true, the gun reaches Idle first and then
// blends on to Aim Idle.
J Controller() {
    J gun = {{"name", "Gun"}, {"weight", 1}, {"default", "Idle"},
             {"states", J::array({State("Idle", "handgun_idle", true), State("Aim Idle", "handgun_aim", true),
                                  State("Fire", "handgun_fire", false), State("Aim Fire", "handgun_aim_fire", false),
                                  State("Reload Out Of Ammo", "handgun_reload_empty", false),
                                  State("Reload Ammo Left", "handgun_reload", false),
                                  State("Inspect", "handgun_inspect", false), State("Holster", "handgun_holster", false),
                                  State("Take Out", "handgun_take_out", false)})},
             {"transitions",
              J::array({When("Idle", "Aim Idle", {Is("Aim")}, 0.15f), When("Aim Idle", "Idle", {Is("Aim", false)}, 0.15f),
                        When("Idle", "Inspect", {Fired("Inspect")}, 0.1f), When("Aim Idle", "Inspect", {Fired("Inspect")}, 0.1f),
                        When("Idle", "Holster", {Is("Holster")}, 0.1f), When("Aim Idle", "Holster", {Is("Holster")}, 0.1f),
                        When("Holster", "Take Out", {Is("Holster", false)}, 0.05f), AtEnd("Take Out", "Idle", 0.05f),
                        AtEnd("Fire", "Idle", 0.05f), AtEnd("Aim Fire", "Aim Idle", 0.05f),
                        AtEnd("Reload Out Of Ammo", "Idle", 0.1f), AtEnd("Reload Ammo Left", "Idle", 0.1f),
                        AtEnd("Inspect", "Idle", 0.15f)})}};
    // Layer 1: the slide held back on an empty magazine (the gun sets its weight).
    J slider = {{"name", "Slider"}, {"weight", 0}, {"default", "Slider Forward"},
                {"states", J::array({{{"name", "Slider Forward"}}, State("Out Of Ammo Slider", "handgun_slider_back", true)})},
                {"transitions", J::array({When("Slider Forward", "Out Of Ammo Slider", {Is("Out Of Ammo Slider")}, 0.0f),
                                          When("Out Of Ammo Slider", "Slider Forward", {Is("Out Of Ammo Slider", false)}, 0.0f)})}};
    // Parameter names must match the conditions above letter for letter, spaces included.
    return {{"parameters", J::array({{{"name", "Aim"}, {"type", "bool"}}, {{"name", "Out Of Ammo Slider"}, {"type", "bool"}},
                                     {{"name", "Holster"}, {"type", "bool"}}, {{"name", "Inspect"}, {"type", "trigger"}}})},
            {"layers", J::array({gun, slider})}};
}

// Works on a copy and returns it, so each child has to be assigned back. Applying it to the
// finished tree spares the helpers below from setting layers themselves.
J OnGunLayer(J object) {
    object["layer"] = kGunLayer;
    // Indexing a missing key on a JSON object inserts a null, so without this check each leaf
    // would gain an empty "children" entry.
    if (object.contains("children"))
        for (J& child : object["children"]) child = OnGunLayer(child);
    return object;
}

// Parts cast no shadows. Children move with the part, which is how the cartridge follows the
// magazine.
J Part(const std::string& name, const std::string& model, std::vector<J> children = {}) {
    return Object(name, {{{"type", "MeshFilter"}, {"mesh", model}}, {{"type", "MeshRenderer"}, {"castShadows", false}}},
                  std::move(children));
}

// Particles fade from the given colour to a transparent orange while growing, and are blended
// additively so that overlapping ones brighten.
J Particles(float size, float speed, float lifetime, glm::vec4 color, float angle, int maxParticles, float gravity) {
    return {{"type", "ParticleSystem"}, {"startSize", size}, {"startSpeed", speed}, {"lifetime", lifetime},
            {"startColor", Vec(color)}, {"colorOverLifeEnd", Vec(glm::vec4(1.0f, 0.4f, 0.1f, 0.0f))}, {"angle", angle},
            {"randomness", 0.5f}, {"additive", true}, {"maxParticles", maxParticles}, {"gravityModifier", gravity},
            {"sizeOverLifeEnd", 1.6f}};
}

// Has no clip of its own: the script receives the sounds in SoundClips. Separate main and shoot
// sources let a shot ring on while another sound plays.
J Sound(const std::string& name) {
    return Object(name, {{{"type", "AudioSource"}, {"output", "Sfx"}, {"playOnAwake", false}}});
}

}  // namespace

J BuildRangeGun(int ammo) {
    // Built first because it goes inside the magazine, so it leaves and returns with it during a
    // reload. The script gets its path as bulletInMagRenderer.
    J cartridge = Part("Cartridge", "casing.gltf");
    cartridge["position"] = Vec(glm::vec3(0.0f, -0.006f, -0.012f));
    Rotate(cartridge, {76.0f, 0.0f, 0.0f});
    // Starts at the hip, the same position the idle clip holds. The names Model, Slide and
    // Magazine are the ones kTargets animates, and Muzzle carries both the flash particles and the
    // light.
    J model = Placed("Model", kHip, {},
                     {Part("Frame", "handgun_frame.gltf"), Part("Slide", "handgun_slide.gltf"),
                      Part("Magazine", "handgun_magazine.gltf", {cartridge}),
                      Placed("Muzzle", kMuzzle,
                             {Particles(0.05f, 0.8f, 0.05f, glm::vec4(1.0f, 0.85f, 0.4f, 1.0f), 15.0f, 16, 0.0f),
                              {{"type", "Light"}, {"lightType", "Point"}, {"color", Vec(glm::vec4(1.0f, 0.7f, 0.35f, 1.0f))},
                               {"intensity", 3.0f}, {"range", 4.0f}, {"shadows", false}}}),
                      Placed("Sparks", kMuzzle, {Particles(0.008f, 3.0f, 0.25f, glm::vec4(1.0f, 0.9f, 0.6f, 1.0f), 30.0f, 32, 0.5f)}),
                      Placed("CasingPort", kCasingPort)});
    // These paths repeat the tree built above, so moving a part to another parent means changing
    // its path here too.
    const std::string m = kGun + "/Model";
    J script = {{"type", "HandgunScript"},
                {"gunCamera", std::string(kRangeGunCameraPath)},
                {"onBottleHit", "HandgunBottleHit"},
                {"autoReload", true},
                {"autoReloadDelay", 0.8f},
                {"ammo", ammo},
                {"bulletInMagRenderer", m + "/Magazine/Cartridge"},
                {"muzzleParticles", m + "/Muzzle"},
                {"sparkParticles", m + "/Sparks"},
                {"muzzleflashLight", m + "/Muzzle"},
                {"mainAudioSource", kGun + "/MainAudio"},
                {"shootAudioSource", kGun + "/ShootAudio"},
                {"currentAmmoText", "Canvas/Hud/Ammo/Count"},
                {"shootBtn", "Canvas/Hud/FireButton"},
                {"scopeBtn", "Canvas/Hud/ScopeButton"},
                {"bottleParticle", {{"template", "BottleBurst"}}},
                {"Templates", {{"casingPrefab", {{"template", "Casing"}}}}},
                {"Spawnpoints", {{"casingSpawnPoint", m + "/CasingPort"}}},
                {"SoundClips", {{"shootSound", "shot"}, {"takeOutSound", "takeout"}, {"holsterSound", "holster"},
                                {"reloadSoundOutOfAmmo", "reload"}, {"reloadSoundAmmoLeft", "reload"}, {"aimSound", "click"}}},
                {"_cam", std::string(kRangeViewPath)}};
    // The Animator sits one level above Model because channel paths begin with "Model". The key
    // light is a sibling of Model, so it stays in place while the gun kicks or tilts.
    return OnGunLayer(Object("Handgun", {{{"type", "Animator"}, {"controller", "handgun"}}, script},
                             {model, GunLight(), Sound("MainAudio"), Sound("ShootAudio")}));
}

bool WriteRangeGunAnimation(const std::string& assetDir) {
    const std::string dir = assetDir + "/anim/";
    // The clips made by GunClip, directly or through the fire and reload helpers, set all nine
    // channels. The last one is written by hand with the slide alone, because it plays on the
    // upper layer and must leave the rest of the gun to the layer below.
    const std::vector<std::pair<std::string, J>> files = {
        {"handgun_idle", GunClip(1.0f, true, kHip, {})},
        {"handgun_aim", GunClip(1.0f, true, kAim, {})},
        {"handgun_fire", FireClip(kHip, 1.0f)},
        {"handgun_aim_fire", FireClip(kAim, 0.6f)},
        {"handgun_reload_empty", ReloadClip(1.5f, true)},
        {"handgun_reload", ReloadClip(1.2f, false)},
        {"handgun_inspect", GunClip(1.8f, false, kHip,
                                    {{RotY, {{0, 0}, {0.4f, -60.0f}, {1.0f, -60.0f}, {1.8f, 0}}},
                                     {RotZ, {{0, 0}, {0.4f, 25.0f}, {1.0f, 25.0f}, {1.8f, 0}}},
                                     {PosX, {{0, kHip.x}, {0.4f, kHip.x - 0.05f}, {1.0f, kHip.x - 0.05f}, {1.8f, kHip.x}}}})},
        {"handgun_holster", GunClip(0.35f, false, kHip,
                                    {{PosX, {{0, kHip.x}, {0.35f, kHolstered.x}}}, {PosY, {{0, kHip.y}, {0.35f, kHolstered.y}}},
                                     {PosZ, {{0, kHip.z}, {0.35f, kHolstered.z}}}, {RotX, {{0, 0}, {0.35f, 50.0f}}}})},
        {"handgun_take_out", GunClip(0.35f, false, kHip,
                                     {{PosX, {{0, kHolstered.x}, {0.35f, kHip.x}}}, {PosY, {{0, kHolstered.y}, {0.35f, kHip.y}}},
                                      {PosZ, {{0, kHolstered.z}, {0.35f, kHip.z}}}, {RotX, {{0, 50.0f}, {0.35f, 0}}}})},
        {"handgun_slider_back",
         {{"length", 1.0f}, {"loop", true},
          {"curves", J::array({{{"path", "Model/Slide"}, {"component", "Transform"}, {"property", "position.z"},
                                {"keys", J::array({J::array({0.0f, kSlideBack}), J::array({1.0f, kSlideBack})})}}})}}}};
    bool ok = true;
    // The &= keeps going after a failure, so one bad file does not stop the other clips from being
    // written.
    for (const auto& [name, clip] : files) ok &= WriteJson(dir + name + ".clip.json", clip);
    // The controller is written only when each clip succeeded, so a false result can leave new
    // clips beside an old or absent controller.
    return ok && WriteJson(dir + "handgun.controller.json", Controller());
}

}  // namespace levelgen
