/*
 * Builds two scenes for looking at the cowboy in different poses and faces: one on the open range
 * by day, one before a saloon front at dusk. Both use the same figure, crate, camera placement and
 * canvas, and differ in surroundings, lights and sky colours. The buttons call the
 * SampleSceneController on Canvas/Viewer, which is given the figure and the labels by name, so
 * those names must stay in step with the objects built here.
 */
#include "ViewerScenes.h"

#include <string_view>

#include "Levels.h"
#include "Settings.h"
#include "Ui.h"

namespace levelgen {
namespace {

using colour::kHudBack;
using colour::kWood;
// Holds the HUD's caption colour, not the colour::kPaper that the level's cards use.
constexpr glm::vec4 kPaper = colour::kHudCaption;
// Must match the names given to the two objects in Canvas below; actions and label references are
// built on it.
constexpr const char* kViewer = "Canvas/Viewer";

// The cowboy, facing the camera: his Animator on the root, the skinned body below it; his
// joints hang under the root.
J Cowboy() {
    J body = Object("Body", {{{"type", "MeshFilter"}, {"mesh", "cowboy.gltf"}}, {{"type", "SkinnedMeshRenderer"}, {"rootBone", "Cowboy"}}});
    return Object("Cowboy", {{{"type", "Animator"}, {"controller", "cowboy"}}}, {body});
}

// What he sits on in the sitting pose: a crate behind his heels.
J Crate() {
    // Centred at 0.21 with a height of 0.42, so it stands on the ground at y 0.
    J crate = Placed("Crate", {0.0f, 0.21f, -0.32f}, SolidBox("MatCrate"));
    return Scale(crate, {0.5f, 0.42f, 0.4f});
}

// Stands on the +z side and is turned 180 degrees to look back at the origin. Only the sky colours
// are left to the caller, so the framing is the same in both scenes.
J ViewCamera(glm::vec4 top, glm::vec4 horizon) {
    J camera = Placed("Camera", {0.0f, 1.14f, 4.4f},
                      {{{"type", "Camera"}, {"fieldOfView", 30.0f}, {"nearClipPlane", 0.05f}, {"farClipPlane", 300.0f},
                        {"skyTop", Vec(top)}, {"skyHorizon", Vec(horizon)}}});
    camera["tag"] = "MainCamera";
    return Rotate(camera, {1.0f, 180.0f, 0.0f});
}

// The box has no pivot of its own and is placed by its middle: an offset of 105 with a width of
// 150 covers 30 to 180, in line with the labels' margin of 30.
J StepButton(const std::string& name, glm::vec2 anchor, glm::vec2 at, const std::string& text, const std::string& op) {
    return Button(name, {anchor, at, {150, 56}}, kWood, text, {Action(kViewer, "SampleSceneController", op)}, 24);
}

// The labels, the six step buttons and the drag area below the viewer.
J Canvas() {
    // Alpha 0 makes the area invisible while its Image still gives drags something to hit. It
    // comes first among the children so that the buttons lie over it.
    J drag = Ui("DragArea", {{0.5f, 0.5f}, {0, 20}, {700, 520}},
                      {{{"type", "Image"}, {"color", Vec(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f))}}, {{"type", "SwipeController"}}});
    std::vector<J> kids = {
        drag,
        Label("PoseLabel", {{0.0f, 0.0f}, {30, 90}, {420, 40}, {0.0f, 0.0f}}, "Pose: ", 30, glm::vec4(1.0f), true, "MiddleLeft"),
        Label("FaceLabel", {{1.0f, 0.0f}, {-30, 90}, {420, 40}, {1.0f, 0.0f}}, "Face: ", 30, glm::vec4(1.0f), true, "MiddleRight"),
        Label("SceneLabel", {{0.5f, 1.0f}, {0, -20}, {600, 44}, {0.5f, 1.0f}}, "", 30, kPaper, true),
        Label("Hint", {{0.5f, 0.0f}, {0, 20}, {500, 30}, {0.5f, 0.0f}}, "Drag to turn him", 20, kPaper),
        StepButton("PrevPose", {0.0f, 0.0f}, {105, 40}, "< Pose", "SetPrevPose"),
        StepButton("NextPose", {0.0f, 0.0f}, {265, 40}, "Pose >", "SetNextPose"),
        StepButton("PrevFace", {1.0f, 0.0f}, {-265, 40}, "< Face", "SetPrevFace"),
        StepButton("NextFace", {1.0f, 0.0f}, {-105, 40}, "Face >", "SetNextFace"),
        StepButton("PrevScene", {0.0f, 1.0f}, {105, -40}, "< Scene", "ChangePrevScene"),
        StepButton("NextScene", {1.0f, 1.0f}, {-105, -40}, "Scene >", "ChangeNextScene"),
    };
    J viewer = Ui("Viewer", {}, {Stretch(),
                                       {{"type", "SampleSceneController"},
                                        {"animator", "Cowboy"},
                                        {"poseLabel", std::string(kViewer) + "/PoseLabel"},
                                        {"faceLabel", std::string(kViewer) + "/FaceLabel"},
                                        {"sceneLabel", std::string(kViewer) + "/SceneLabel"}}},
                        std::move(kids));
    // The dark strip is 130 high, exactly up to the top of the pose and face labels (90 + 40). It
    // is listed first to lie behind them, and stays outside ClearOfNotch.
    return Object("Canvas",
                  {{{"type", "Canvas"}, {"scaleMode", "ScaleWithScreenSize"}, {"referenceResolution", Vec(kReference)}, {"matchWidthOrHeight", 0.5f}},
                   {{"type", "RectTransform"}}},
                  {Panel("Shade", {{0.5f, 0.0f}, {0, 0}, {kReference.x, 130}, {0.5f, 0.0f}}, kHudBack), ClearOfNotch(viewer)});
}

// Only directional lights cast shadows. The type is a C string, so it is wrapped in a string_view
// to compare the text; a bare == would compare pointers. The range of 6 is written for either
// type.
J Light(const std::string& name, const char* type, glm::vec4 color, float intensity, glm::vec3 at, glm::vec3 euler) {
    J light = Placed(name, at, {{{"type", "Light"}, {"lightType", type}, {"color", Vec(color)}, {"intensity", intensity},
                                 {"range", 6.0f}, {"shadows", std::string_view(type) == "Directional"}}});
    return Rotate(light, euler);
}

}  // namespace

J BuildViewerCorral() {
    return {{"objects", J::array({Light("Sun", "Directional", {1.0f, 0.93f, 0.8f, 1.0f}, 1.1f, {}, {40.0f, 150.0f, 0.0f}), BuildRange(),
                                  Crate(), Cowboy(),
                                  ViewCamera({0.22f, 0.45f, 0.78f, 1.0f}, {0.98f, 0.86f, 0.66f, 1.0f}), Canvas()})}};
}

J BuildViewerDusk() {
    J wall = Wall("SaloonFront", {0.0f, 0.0f, -1.6f}, {7.0f, 3.2f, 0.2f}, "MatWoodDark");
    J porch = Placed("Porch", {0.0f, 0.05f, -0.9f}, SolidBox("MatWood"));
    Scale(porch, {7.0f, 0.1f, 1.4f});
    J ground = Placed("Ground", {0.0f, 0.0f, 0.0f}, Shape("plane", "MatSand"));
    Scale(ground, {30.0f, 1.0f, 30.0f});
    return {{"objects",
             J::array({Light("LowSun", "Directional", {1.0f, 0.55f, 0.3f, 1.0f}, 0.9f, {}, {14.0f, 120.0f, 0.0f}),
                       Light("Lamp", "Point", {1.0f, 0.75f, 0.4f, 1.0f}, 1.6f, {-1.2f, 2.2f, -1.3f}, {}), ground, wall, porch, Crate(),
                       Cowboy(), ViewCamera({0.16f, 0.14f, 0.32f, 1.0f}, {0.95f, 0.5f, 0.3f, 1.0f}), Canvas()})}};
}

}  // namespace levelgen
