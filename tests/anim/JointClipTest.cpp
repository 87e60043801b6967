// Joint clips: rotation keys slerp the short way, and an Animator's layers and cross-fades
// blend joint rotations, so a face layer plays over a body layer.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Register.h"
#include "engine/core/Json.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// The file order is time, x, y, z, w. The scalar part comes last, although glm::quat's own
// constructor takes it first.
Json Key(float t, glm::quat q) { return Json::array({t, q.x, q.y, q.z, q.w}); }

// A clip that turns each named joint from one rotation to another over a second.
const AnimationClip* Turn(const std::string& name, std::vector<std::tuple<std::string, glm::quat, glm::quat>> joints) {
    // The fixture is built again for each test, so a clip made earlier is reused. The joints
    // argument is then ignored, so a name must always stand for the same rotations.
    if (const AnimationClip* made = anim::FindClip(name)) return made;
    Json tracks = Json::array();
    for (const auto& [path, from, to] : joints)
        tracks.push_back({{"path", path}, {"rotation", Json::array({Key(0, from), Key(1, to)})}});
    std::vector<std::string> errors;
    // Keys at 0 and 1 make the clip one second long. It is stored as not looping; the controller
    // states below carry a loop setting of their own.
    std::optional<AnimationClip> clip = AnimationClip::FromJson({{"loop", false}, {"joints", tracks}}, name, errors);
    EXPECT_TRUE(clip && errors.empty());
    return anim::AddClip(std::move(*clip));
}

// The angle of the turn that takes one rotation to the other. q and -q are the same rotation,
// hence the absolute value, and the dot product gives half the angle, hence the factor 2: for 0°
// and 90° it is cos 45°, giving 90. The cap at 1 stops rounding from making acos return NaN.
float DegreesBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

TEST(JointTrack, RotationKeysSlerpAlongTheShorterArc) {
    JointTrack track;
    std::string error;
    ASSERT_TRUE(JointTrack::FromJson({{"path", "Arm"}, {"rotation", Json::array({Key(0, AboutY(0)), Key(1, AboutY(90))})}}, track, error));
    // A slerp turns evenly: a quarter of the time is a quarter of the angle (a normalised lerp would give 21.6°).
    EXPECT_NEAR(DegreesBetween(track.rotation.Sample(0.25f), AboutY(22.5f)), 0.0f, 0.05f);
    // At the middle a slerp and a normalised lerp agree, so only the quarter point above tells
    // them apart.
    EXPECT_NEAR(DegreesBetween(track.rotation.Sample(0.5f), AboutY(45.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(DegreesBetween(track.rotation.Sample(2.0f), AboutY(90.0f)), 0.0f, 0.05f) << "the last key holds";

    // The same end stored as its negation still turns the short way.
    JointTrack flipped;
    // Negating all four parts leaves the rotation the same but makes the dot product with the
    // first key negative. Without a change of sign the joint would go round the other way, and
    // stand at -135° halfway instead of 45°.
    ASSERT_TRUE(JointTrack::FromJson({{"path", "Arm"}, {"rotation", Json::array({Key(0, AboutY(0)), Key(1, -AboutY(90))})}},
                                     flipped, error));
    EXPECT_NEAR(DegreesBetween(flipped.rotation.Sample(0.5f), AboutY(45.0f)), 0.0f, 0.05f);

    // Refused are a quaternion of length zero, which cannot be normalised, keys that go back in
    // time, a translation key with two of its three numbers, and a track without a path.
    for (const char* bad : {R"({"path": "Arm", "rotation": [[0, 0, 0, 0, 0]]})", R"({"path": "Arm", "rotation": [[1, 0, 0, 0, 1], [0, 0, 0, 0, 1]]})",
                            R"({"path": "Arm", "translation": [[0, 1, 2]]})", R"({"rotation": []})"}) {
        JointTrack t;
        EXPECT_FALSE(JointTrack::FromJson(Json::parse(bad), t, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// A character with an arm and a jaw below it, moved by a controller with two layers: layer 0 holds
// the body states and layer 1 the face. Joint paths start at the object that has the Animator, so
// the jaw is "Arm/Jaw".
class JointLayers : public ::testing::Test {
protected:
    JointLayers() {
        RegisterAnimTypes();
        root = &world.CreateObject("Character");
        arm = &world.CreateObject("Arm", root);
        jaw = &world.CreateObject("Jaw", arm);
        animator = root->AddComponent<Animator>();
        // The body pose turns the arm and the jaw; the face only the jaw.
        Turn("joint_body", {{"Arm", AboutY(90), AboutY(90)}, {"Arm/Jaw", AboutX(40), AboutX(40)}});
        // The clips start and end on the same rotation, so the pose does not depend on clip time.
        // What the tests measure comes from layer weights and fades alone.
        Turn("joint_wave", {{"Arm", AboutY(0), AboutY(0)}, {"Arm/Jaw", AboutX(40), AboutX(40)}});
        // The jaw is at 40° in the body clips and -40° here, so an even mix is exactly 0°.
        Turn("joint_face", {{"Arm/Jaw", AboutX(-40), AboutX(-40)}});
        std::vector<std::string> errors;
        // Clips are named by string, so they are in the library before the controller is used. The
        // trigger Next starts a fade of one second from Body to Wave; the face layer has a single
        // state and no transitions.
        std::optional<AnimatorController> c = AnimatorController::FromJson(Json::parse(R"({
            "parameters": [{"name": "Next", "type": "trigger"}],
            "layers": [{"name": "BaseLayer", "states": [{"name": "Body", "clip": "joint_body", "loop": true},
                                                        {"name": "Wave", "clip": "joint_wave", "loop": true}],
                        "transitions": [{"from": "Body", "to": "Wave", "conditions": [{"param": "Next"}], "duration": 1.0}]},
                       {"name": "FaceLayer", "states": [{"name": "Face", "clip": "joint_face", "loop": true}]}]})"),
                                                                           "joint_layers", errors);
        EXPECT_TRUE(c && errors.empty());
        animator->controller = anim::AddController(std::move(*c));
    }

    World world;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    GameObject* jaw = nullptr;
    Animator* animator = nullptr;
};

TEST_F(JointLayers, AFaceLayerOverridesItsJointsAndLeavesTheBodyAlone) {
    // No weight has been set yet, so this also checks that the second layer starts at full
    // strength.
    animator->Update(0.1f);
    EXPECT_NEAR(DegreesBetween(arm->transform().localRotation, AboutY(90)), 0.0f, 0.05f) << "the body pose holds";
    EXPECT_NEAR(DegreesBetween(jaw->transform().localRotation, AboutX(-40)), 0.0f, 0.05f) << "the face wins its joint";

    // Half weight goes halfway from the body's 40° to the face's -40°.
    animator->SetLayerWeight(1, 0.5f);
    animator->Update(0.1f);
    EXPECT_NEAR(DegreesBetween(jaw->transform().localRotation, AboutX(0)), 0.0f, 0.05f) << "half a face: halfway";
    // DegreesBetween normalises its inputs and would hide a blend that lost its unit length, so
    // the length is checked separately.
    EXPECT_NEAR(glm::length(jaw->transform().localRotation), 1.0f, 1e-5f);
}

TEST_F(JointLayers, ACrossFadeTurnsAJointHalfwayAtItsMiddle) {
    // Mutes the face layer, leaving the base layer and its fade.
    animator->SetLayerWeight(1, 0.0f);
    animator->Update(0.1f);
    animator->SetTrigger("Next");
    // A step of zero lets the trigger be read without using up fade time, so the next 0.5 s lands
    // exactly in the middle of the one-second fade.
    animator->Update(0.0f);  // the fade starts
    animator->Update(0.5f);
    ASSERT_TRUE(animator->IsInTransition(0));
    // Halfway between the 90° of Body and the 0° of Wave.
    EXPECT_NEAR(DegreesBetween(arm->transform().localRotation, AboutY(45)), 0.0f, 0.1f);
    // The fade has now had 1.1 s, more than its duration, so only Wave is left.
    animator->Update(0.6f);
    EXPECT_NEAR(DegreesBetween(arm->transform().localRotation, AboutY(0)), 0.0f, 0.05f);
}

}  // namespace
}  // namespace gf
