// The character viewer on a real run started on its scene: the labels through a round of
// poses and faces, and the scene buttons going round the two viewer scenes.
#include <string>

#include <gtest/gtest.h>

#include "tests/frontend/GameSession.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

// Runs a game session on the viewer scene, clicks its buttons and reads the label texts back after
// each click. Label and the clicks build their object paths from kViewer. The steps share one
// session and build on each other, so each expected text depends on the clicks before it, and the
// error list is read last to cover the whole run.
constexpr const char* kViewer = "Canvas/Viewer/";

std::string Label(Session& s, const char* name) { return s.Get(std::string(kViewer) + name, "text", "Text"); }

TEST(ViewerEndToEnd, PosesFacesAndScenesStepRound) {
    gf::test::TempDir data;
    Session s(data.path(), {"--scene", "4"});
    ASSERT_EQ(s.SceneName(), "Vevire_Corral");
    s.Advance(0.2);
    EXPECT_EQ(Label(s, "SceneLabel"), "Scene: Vevire_Corral");
    EXPECT_EQ(Label(s, "PoseLabel"), "Pose: Cowboy_Idle");
    EXPECT_EQ(Label(s, "FaceLabel"), "Face: Neutral");

    // The list starts after the opening Idle and ends on it, so the sixth click proves the wrap
    // forward. PrevPose then has to wrap backward, from Idle to Victory.
    for (const char* pose : {"Aim", "Draw", "Wave", "Sit", "Victory", "Idle"}) {
        s.Click(std::string(kViewer) + "NextPose");
        EXPECT_EQ(Label(s, "PoseLabel"), std::string("Pose: Cowboy_") + pose);
        s.Advance(0.3);
    }
    s.Click(std::string(kViewer) + "PrevPose");
    EXPECT_EQ(Label(s, "PoseLabel"), "Pose: Cowboy_Victory");
    for (const char* face : {"Smile", "Angry", "Surprised", "Squint", "Blink", "Neutral"}) {
        s.Click(std::string(kViewer) + "NextFace");
        EXPECT_EQ(Label(s, "FaceLabel"), std::string("Face: ") + face);
        s.Advance(0.3);
    }
    s.Click(std::string(kViewer) + "PrevFace");
    EXPECT_EQ(Label(s, "FaceLabel"), "Face: Blink");

    s.Click(std::string(kViewer) + "NextScene");
    ASSERT_TRUE(s.WaitForScene("Vevire_Dusk"));
    s.Advance(0.2);
    EXPECT_EQ(Label(s, "SceneLabel"), "Scene: Vevire_Dusk");
    // With two viewer scenes, a second NextScene must return to the first.
    s.Click(std::string(kViewer) + "NextScene");
    ASSERT_TRUE(s.WaitForScene("Vevire_Corral")) << "round the viewer scenes, not into the splash";
    s.Click(std::string(kViewer) + "PrevScene");
    ASSERT_TRUE(s.WaitForScene("Vevire_Dusk"));
    const std::vector<std::string> errors = s.Errors();
    EXPECT_TRUE(errors.empty()) << "the first error: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
}  // namespace glassfire::test
