// The character viewer: pose and face steps through the Animator's triggers and their
// labels, the scene label, the round of viewer scenes and the drag that turns him.
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/demo/Register.h"
#include "game/demo/SampleSceneController.h"
#include "game/demo/SwipeController.h"
#include "tests/game/PlayerFixture.h"

namespace glassfire::test {
namespace {

// Clips that animate nothing; only their names matter here.
void NamedClips(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Several tests build the controller and ask for the same names, so a clip that is already
        // there is kept and not added again.
        if (gf::anim::FindClip(name)) continue;
        gf::AnimationClip clip;
        clip.name = name;
        clip.length = 1.0f;
        clip.loop = true;
        gf::anim::AddClip(std::move(clip));
    }
}

// Builds a controller of two layers from JSON, a ring of three poses and a ring of two faces. Each
// ring has its own pair of triggers, so stepping the pose leaves the face alone and the other way
// round.
const gf::AnimatorController* ViewerController() {
    NamedClips({"Test_Idle", "Test_Aim", "Test_Wave", "Vevire_Facial_Grin", "Plain_Frown"});
    // Makes one layer whose states form a closed ring: each state gets one transition forward and
    // one back. In a ring of two, both lead to the other state, told apart only by their trigger.
    auto ring = [](const char* layer, std::vector<std::pair<const char*, const char*>> states, const char* next, const char* prev) {
        gf::Json list = gf::Json::array(), moves = gf::Json::array();
        const int n = int(states.size());
        for (int i = 0; i < n; ++i) {
            list.push_back({{"name", states[std::size_t(i)].first}, {"clip", states[std::size_t(i)].second}});
            // The remainder closes the ring: with three states, the last (i = 2) goes to (2 + 1) %
            // 3 = 0, the first.
            moves.push_back({{"from", states[std::size_t(i)].first}, {"to", states[std::size_t((i + 1) % n)].first},
                             {"conditions", {{{"param", next}}}}, {"duration", 0.25}});
            // Adding n before stepping back keeps the index from going negative: from i = 0 with
            // three states it is (0 + 3 - 1) % 3 = 2, the last, where -1 % 3 would give -1.
            moves.push_back({{"from", states[std::size_t(i)].first}, {"to", states[std::size_t((i + n - 1) % n)].first},
                             {"conditions", {{{"param", prev}}}}, {"duration", 0.25}});
        }
        return gf::Json{{"name", layer}, {"states", list}, {"transitions", moves}};
    };
    gf::Json j = {{"parameters", gf::Json::array()},
                  {"layers", {ring("BaseLayer", {{"Idle", "Test_Idle"}, {"Aim", "Test_Aim"}, {"Wave", "Test_Wave"}}, "Pose_Next", "Pose_Prev"),
                              ring("FaceLayer", {{"Grin", "Vevire_Facial_Grin"}, {"Frown", "Plain_Frown"}}, "Face_Next", "Face_Prev")}}};
    // These names must match the ones passed to ring above, since the transitions refer to their
    // parameters by name.
    for (const char* t : {"Pose_Prev", "Pose_Next", "Face_Prev", "Face_Next"}) j["parameters"].push_back({{"name", t}, {"type", "trigger"}});
    std::vector<std::string> errors;
    std::optional<gf::AnimatorController> c = gf::AnimatorController::FromJson(j, "viewer_test", errors);
    EXPECT_TRUE(c && errors.empty());
    return gf::anim::AddController(std::move(*c));
}

// The label fields hold full paths from the scene's root, so renaming an object here means
// changing them too. Scene starts as "unset" so that a test can tell an untouched label from one
// that was written. Drag starts inactive, and its height of 100 is what the last test's turn is
// worked out from.
constexpr const char* kViewerScene = R"({"objects": [
  {"name": "Character"},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Viewer", "components": [{"type": "RectTransform"},
       {"type": "SampleSceneController", "poseLabel": "Canvas/Viewer/Pose", "faceLabel": "Canvas/Viewer/Face",
        "sceneLabel": "Canvas/Viewer/Scene"}],
     "children": [
       {"name": "Pose", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Face", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Scene", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "unset"}]},
       {"name": "Drag", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                                                         {"type": "SwipeController"}]}]}]}
]})";

class ViewerTest : public PlayerTest {
protected:
    // The viewer scene names SampleSceneController and SwipeController, so their types are
    // registered before a test loads it.
    void SetUp() override {
        PlayerTest::SetUp();
        RegisterDemoTypes();
    }
    // Creates the hero before the viewer's scene is added and run for a frame, so the Animator is
    // already in the world when the viewer first looks. Afterwards the labels name the first
    // clips. Without an Animator there is no Hero object at all.
    void Start(bool withAnimator = true) {
        if (withAnimator) {
            gf::GameObject& character = world().CreateObject("Hero");
            character.AddComponent<gf::Animator>()->controller = ViewerController();
        }
        AddScene(kViewerScene);
        Frame();
    }
    // Usable only after Start, which adds the object it looks up.
    SampleSceneController& viewer() { return *Find("Canvas/Viewer").GetComponent<SampleSceneController>(); }
    std::string text(const char* label) { return Find(std::string("Canvas/Viewer/") + label).GetComponent<gf::Text>()->text; }
};

TEST_F(ViewerTest, StepsPlayTheNextClipAndTheLabelsNameIt) {
    Start();
    // The label shows the clip's name, not the state's: the state is called Idle, its clip
    // Test_Idle.
    EXPECT_EQ(text("Pose"), "Pose: Test_Idle");
    EXPECT_EQ(text("Face"), "Face: Grin") << "the prefix is taken off";
    struct Step {
        void (SampleSceneController::*press)();
        const char* pose;
        const char* face;
    };
    // The rows build on each other: each expects the result of its press from the state the row
    // before left, so they can't be reordered or removed singly. Together they wrap the pose ring
    // in both directions.
    const Step steps[] = {
        {&SampleSceneController::SetNextPose, "Pose: Test_Aim", "Face: Grin"},
        {&SampleSceneController::SetNextPose, "Pose: Test_Wave", "Face: Grin"},
        {&SampleSceneController::SetNextPose, "Pose: Test_Idle", "Face: Grin"},  // round to the first
        {&SampleSceneController::SetPrevPose, "Pose: Test_Wave", "Face: Grin"},
        {&SampleSceneController::SetNextFace, "Pose: Test_Wave", "Face: Plain_Frown"},  // no prefix: as it is
        {&SampleSceneController::SetPrevFace, "Pose: Test_Wave", "Face: Grin"},
    };
    for (const Step& s : steps) {
        (viewer().*s.press)();
        EXPECT_EQ(text("Pose"), s.pose) << "at once, from the transition's target";
        EXPECT_EQ(text("Face"), s.face);
        // Lets the transition play on before the next press.
        Frames(20);
    }
}

TEST_F(ViewerTest, WithoutAnAnimatorNothingHappens) {
    // The presses must return without touching a missing Animator, and the labels keep the empty
    // text they were loaded with.
    Start(false);
    viewer().SetNextPose();
    viewer().SetNextFace();
    EXPECT_EQ(text("Pose"), "");
    EXPECT_EQ(text("Face"), "");
}

TEST_F(ViewerTest, SceneStepsGoRoundTheViewerScenesOnly) {
    Start();
    // The viewer scenes are the two with "Vevire" in their path, at indices 3 and 5. The others
    // lie before and between them, so a step that merely added 1 would open the wrong scene.
    world().SetBuildList({"scenes/splash.json", "scenes/menu.json", "scenes/level.json", "scenes/Vevire_A.json",
                          "scenes/range.json", "scenes/Vevire_B.json"});
    EXPECT_EQ(viewer().ViewerScenes(), (std::vector<int>{3, 5}));
    struct Case {
        int shown, step, opens;
    };
    // From 5 a step forward wraps to 3, and from 3 a step back wraps to 5. Scene 0 is not a viewer
    // scene, and a step forward from it opens the first one, 3.
    for (const Case c : {Case{3, 1, 5}, Case{5, 1, 3}, Case{3, -1, 5}, Case{5, -1, 3}, Case{0, 1, 3}}) {
        // Set directly, so the case needs no scene to be opened.
        viewer()._currentSceneIndex = c.shown;
        EXPECT_EQ(viewer().ViewerSceneAfter(c.step), c.opens) << "from " << c.shown << " by " << c.step;
    }
    world().SetBuildList({"scenes/splash.json"});
    // With no viewer scene in the list there is nothing to open, and -1 says so.
    EXPECT_EQ(viewer().ViewerSceneAfter(1), -1);
    EXPECT_EQ(text("Scene"), "unset") << "a scene without the word leaves the label";
}

TEST_F(ViewerTest, ADragAcrossTheAreasHeightIsHalfATurn) {
    Start();
    EXPECT_EQ(Find("Canvas/Viewer/Drag").GetComponent<SwipeController>()->listenerCount(), 1) << "found while inactive";
    gf::Transform& hero = Find("Hero").transform();
    gf::PointerEventData drag;
    // The turn is the sideways movement over the area's height, times 180 degrees: 50 / 100 × 180
    // = 90. A drag to the right lowers the yaw, so 0 - 90 reads as 270. The 7 px upward and the
    // width of 300 play no part.
    drag.delta = {50.0f, 7.0f};
    viewer().OnDragEvent(drag, gf::Rect{{0, 0}, {300, 100}});
    EXPECT_NEAR(hero.eulerAngles().y, 270.0f, 1e-3f) << "50 px of a 100 px area: a quarter turn, to the left";
    // The height is the divisor, so zero has to be caught before the division.
    viewer().OnDragEvent(drag, gf::Rect{{0, 0}, {300, 0}});
    EXPECT_NEAR(hero.eulerAngles().y, 270.0f, 1e-3f) << "an area of no height turns nothing";

    // Through the drag area: its rectangle on screen, and the drag is used up.
    Find("Canvas/Viewer/Drag").SetActive(true);
    Frame();
    // A full height to the left adds 180 degrees: 270 + 180 = 450, which reads as 90.
    drag.delta = {-100.0f, 0.0f};
    Find("Canvas/Viewer/Drag").GetComponent<SwipeController>()->OnDrag(drag);
    EXPECT_NEAR(hero.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(drag.used);
}

}  // namespace
}  // namespace glassfire::test
