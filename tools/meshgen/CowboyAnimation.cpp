// The cowboy's clips: six body poses on the body's joints and six faces on the face's,
// so a face layer can play over any pose, and the controller that steps through them.
#include <map>

#include "engine/scene/Transform.h"
#include "tools/meshgen/Cowboy.h"

namespace gf::meshgen {
namespace {

// This list alone splits the rig: these seven joints belong to the face clips, the other seventeen
// to the body, neck and head among them. The names must match the rig's exactly, since a joint not
// found here is keyed by the poses instead.
const std::vector<std::string> kFaceJoints = {"Jaw", "BrowL", "BrowR", "LidL", "LidR", "MouthL", "MouthR"};

// One moment of a clip: joints turned (Euler degrees) and moved (metres from rest).
struct Key {
    // Keys are listed in rising time, and the last one's time becomes the clip's length.
    float time;
    // A joint missing from either map is at rest in that respect. Turns are the joint's whole
    // rotation, while moves are added to its rest position.
    std::map<std::string, glm::vec3> turn;
    std::map<std::string, glm::vec3> move;
};

bool IsFace(const std::string& joint) {
    return std::find(kFaceJoints.begin(), kFaceJoints.end(), joint) != kFaceJoints.end();
}

// Every joint of the group is keyed at every key, so a clip sets the whole group and
// leaves nothing of the clip before it.
Json JointClip(const Skin& skin, bool face, bool loop, const std::vector<Key>& keys) {
    // At least one key is needed, since the length is read from the last.
    Json tracks = Json::array();
    for (int j = 0; j < int(skin.joints.size()); ++j) {
        const SkinJoint& joint = skin.joints[std::size_t(j)];
        if (IsFace(joint.name) != face) continue;
        Json rotation = Json::array(), translation = Json::array();
        for (const Key& k : keys) {
            const auto turned = k.turn.find(joint.name);
            // A joint the key does not name still gets a key with no turn, which undoes whatever
            // an earlier clip did to it.
            const glm::quat q = EulerToQuat(turned != k.turn.end() ? turned->second : glm::vec3(0.0f));
            rotation.push_back({k.time, q.x, q.y, q.z, q.w});
            const auto moved = k.move.find(joint.name);
            // The written position is relative to the parent and includes the rest offset. Sitting
            // moves the hips by -0.5, so their track holds y = 0.95 - 0.5 = 0.45.
            const glm::vec3 p = joint.restPosition + (moved != k.move.end() ? moved->second : glm::vec3(0.0f));
            translation.push_back({k.time, p.x, p.y, p.z});
        }
        tracks.push_back({{"path", skin.PathOf(j)}, {"rotation", rotation}, {"translation", translation}});
    }
    return {{"length", keys.back().time}, {"loop", loop}, {"joints", tracks}};
}

// A face held still for a second.
std::vector<Key> Held(std::map<std::string, glm::vec3> turn, std::map<std::string, glm::vec3> move) {
    // Two equal keys give the clip a length of 1; a single key at 0 would give it a length of 0.
    return {{0.0f, turn, move}, {1.0f, turn, move}};
}

// The state's name is used three times: as the controller's state, in the clip's file name and,
// after the same prefix, in the state's reference to that clip.
struct Named {
    std::string state;
    Json clip;
};

std::vector<Named> Poses(const Skin& skin) {
    // The z turns have opposite signs on left and right, which swings both hanging arms 6 degrees
    // outwards.
    const std::map<std::string, glm::vec3> relaxed = {{"UpperArmL", {0, 0, -6}}, {"UpperArmR", {0, 0, 6}},
                                                      {"ForeArmL", {-10, 0, 0}}, {"ForeArmR", {-10, 0, 0}}};
    // The base is taken by value, so the shared pose stays unchanged. An entry in `more` replaces
    // the joint's whole turn and is not added to it: in Aim's middle key the right upper arm is at
    // -83 degrees about x, not at -86 - 83.
    auto with = [](std::map<std::string, glm::vec3> base, std::map<std::string, glm::vec3> more) {
        for (auto& [k, v] : more) base[k] = v;
        return base;
    };
    // Aimed off to his right, so the arms read from the front.
    const auto aimed = std::map<std::string, glm::vec3>{{"Chest", {0, 25, 0}},          {"UpperArmR", {-86, 20, 0}},
                                                        {"UpperArmL", {-80, 10, 22}},   {"ForeArmL", {-15, 0, 0}},
                                                        {"Neck", {0, 10, 0}},           {"Head", {6, 15, 0}}};
    const auto holster = std::map<std::string, glm::vec3>{{"UpperArmR", {8, 0, 10}}, {"ForeArmR", {-55, 0, 0}},
                                                          {"UpperArmL", {0, 0, -6}}, {"Head", {10, 10, 0}}};
    // The thighs swing 88 degrees forward and the lower legs turn 88 back, so the two cancel about
    // x and the shins hang down again.
    const auto seated = std::map<std::string, glm::vec3>{
        {"UpperLegL", {-88, 0, -6}}, {"UpperLegR", {-88, 0, 6}}, {"LowerLegL", {88, 0, 0}}, {"LowerLegR", {88, 0, 0}},
        {"Chest", {10, 0, 0}},       {"UpperArmL", {-35, 0, -5}}, {"UpperArmR", {-35, 0, 5}}, {"ForeArmL", {-45, 0, 0}},
        {"ForeArmR", {-45, 0, 0}}};
    // Each key of the Sit clip has to carry this move, because a key without it would put the hips
    // back at standing height.
    const std::map<std::string, glm::vec3> sitDown = {{"Hips", {0, -0.5f, -0.12f}}};
    // The parameter is the elbow's swing, mirrored between the arms; running it from 10 to -10 and
    // back makes the raised arms pump.
    const auto cheer = [](float forearm) {
        return std::map<std::string, glm::vec3>{{"UpperArmL", {0, 0, -158}}, {"UpperArmR", {0, 0, 158}},
                                                {"ForeArmL", {0, 0, -forearm}}, {"ForeArmR", {0, 0, forearm}}, {"Head", {-12, 0, 0}}};
    };
    const auto wave = [](float forearm) {
        return std::map<std::string, glm::vec3>{{"UpperArmR", {0, 0, 150}}, {"ForeArmR", {0, 0, forearm}},
                                                {"UpperArmL", {0, 0, -6}}, {"Head", {0, 0, -6}}};
    };
    // Looping clips end on the pose they start with, so they wrap without a jump. Draw does not
    // loop: it waits at the holster until 0.5, comes up to the aim by 0.8 and holds it until 1.6.
    // The order of the list is the order the buttons step through, and the first entry is the
    // default state.
    return {
        {"Idle", JointClip(skin, false, true,
                           {{0.0f, relaxed, {}},
                            {1.0f, with(relaxed, {{"Chest", {-3, 0, 0}}, {"Head", {0, 6, 0}}}), {}},
                            {2.0f, relaxed, {}}})},
        {"Aim", JointClip(skin, false, true,
                          {{0.0f, aimed, {}}, {1.0f, with(aimed, {{"UpperArmR", {-83, 20, 0}}}), {}}, {2.0f, aimed, {}}})},
        {"Draw", JointClip(skin, false, false, {{0.0f, holster, {}}, {0.5f, holster, {}}, {0.8f, aimed, {}}, {1.6f, aimed, {}}})},
        {"Wave", JointClip(skin, false, true, {{0.0f, wave(25), {}}, {0.6f, wave(-25), {}}, {1.2f, wave(25), {}}})},
        {"Sit", JointClip(skin, false, true,
                          {{0.0f, seated, sitDown}, {1.0f, with(seated, {{"Head", {0, -8, 0}}}), sitDown}, {2.0f, seated, sitDown}})},
        {"Victory", JointClip(skin, false, true,
                              {{0.0f, cheer(10), {}}, {0.5f, cheer(-10), {{"Hips", {0, 0.07f, 0}}}}, {1.0f, cheer(10), {}}})},
    };
}

std::vector<Named> Faces(const Skin& skin) {
    // The factor is the one the head is built with, so a blink's -0.02 lowers the lid by 0.027 and
    // still covers the larger eye.
    const glm::vec3 up(0, kCowboyHeadScale, 0);  // face moves grow with the head
    // Neutral names no joint, yet its clip still keys the whole face at rest and so clears the
    // face before it. Angry's opposite brow turns dip the inner ends. Blink keeps the lids up
    // until 1.7, has them down at 1.8 and up again at 1.9, which with its length of 2 gives one
    // blink per round.
    return {
        {"Neutral", JointClip(skin, true, true, Held({}, {}))},
        {"Smile", JointClip(skin, true, true,
                            Held({}, {{"MouthL", glm::vec3(-0.006f, 0.012f, 0) * kCowboyHeadScale}, {"MouthR", glm::vec3(0.006f, 0.012f, 0) * kCowboyHeadScale},
                                      {"LidL", -0.004f * up}, {"LidR", -0.004f * up}, {"BrowL", 0.003f * up}, {"BrowR", 0.003f * up}}))},
        {"Angry", JointClip(skin, true, true,
                            Held({{"BrowL", {0, 0, -22}}, {"BrowR", {0, 0, 22}}},
                                 {{"BrowL", -0.008f * up}, {"BrowR", -0.008f * up}, {"MouthL", -0.008f * up},
                                  {"MouthR", -0.008f * up}, {"LidL", -0.006f * up}, {"LidR", -0.006f * up}}))},
        {"Surprised", JointClip(skin, true, true,
                                Held({{"Jaw", {16, 0, 0}}},
                                     {{"BrowL", 0.016f * up}, {"BrowR", 0.016f * up}, {"LidL", 0.006f * up}, {"LidR", 0.006f * up},
                                      {"MouthL", glm::vec3(0.006f, -0.012f, 0) * kCowboyHeadScale}, {"MouthR", glm::vec3(-0.006f, -0.012f, 0) * kCowboyHeadScale}}))},
        {"Squint", JointClip(skin, true, true,
                             Held({}, {{"LidL", -0.014f * up}, {"LidR", -0.014f * up}, {"BrowL", -0.005f * up},
                                       {"BrowR", -0.005f * up}, {"MouthL", 0.004f * up}, {"MouthR", 0.004f * up}}))},
        {"Blink", JointClip(skin, true, true,
                            {{0.0f, {}, {}}, {1.7f, {}, {}}, {1.8f, {}, {{"LidL", -0.02f * up}, {"LidR", -0.02f * up}}},
                             {1.9f, {}, {}}, {2.0f, {}, {}}})},
    };
}

// States in a ring: the next trigger goes one way round, the previous one the other.
Json Ring(const std::string& layer, const std::vector<Named>& states, const std::string& clipPrefix, const std::string& next,
          const std::string& prev) {
    // Each state adds two transitions, one per trigger, so six states make twelve. The list must
    // not be empty, as its first state is the default.
    Json list = Json::array(), transitions = Json::array();
    const int n = int(states.size());
    for (int i = 0; i < n; ++i) {
        list.push_back({{"name", states[std::size_t(i)].state}, {"clip", clipPrefix + states[std::size_t(i)].state}});
        // Adding n first keeps the index from going negative: with six states, back from 0 is (-1
        // + 6) % 6 = 5, and on from 5 is (6 + 6) % 6 = 0.
        const auto to = [&](int j) { return states[std::size_t((j + n) % n)].state; };
        transitions.push_back({{"from", to(i)}, {"to", to(i + 1)}, {"conditions", {{{"param", next}}}}, {"duration", 0.25}});
        transitions.push_back({{"from", to(i)}, {"to", to(i - 1)}, {"conditions", {{{"param", prev}}}}, {"duration", 0.25}});
    }
    return {{"name", layer}, {"weight", 1}, {"default", states.front().state}, {"states", list}, {"transitions", transitions}};
}

}  // namespace

std::vector<AnimFile> CowboyAnimation() {
    const std::shared_ptr<const Skin> skin = CowboySkin();
    const std::vector<Named> poses = Poses(*skin), faces = Faces(*skin);
    std::vector<AnimFile> files;
    // The prefix here and the one given to Ring below must be the same, or the controller would
    // name clips that are not written: the state Idle refers to "Cowboy_Idle", stored as
    // "Cowboy_Idle.clip.json".
    for (const Named& p : poses) files.push_back({"Cowboy_" + p.state + ".clip.json", p.clip});
    for (const Named& f : faces) files.push_back({"Vevire_Facial_" + f.state + ".clip.json", f.clip});
    Json parameters = Json::array();
    // These names must match the triggers handed to Ring, whose transitions refer to them by name.
    for (const char* t : {"Pose_Prev", "Pose_Next", "Face_Prev", "Face_Next"}) parameters.push_back({{"name", t}, {"type", "trigger"}});
    files.push_back({"cowboy.controller.json",
                     {{"parameters", parameters},
                      {"layers", Json::array({Ring("BaseLayer", poses, "Cowboy_", "Pose_Next", "Pose_Prev"),
                                              Ring("FaceLayer", faces, "Vevire_Facial_", "Face_Next", "Face_Prev")})}}});
    return files;
}

}  // namespace gf::meshgen
