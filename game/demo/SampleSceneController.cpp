/*
 * Drives a character viewer from buttons and drags. Pose and face buttons meet in Step, which
 * fires an Animator trigger, advances the Animator a little and rewrites the matching label. Drags
 * arrive through a subscription on a SwipeController and rotate the Animator's object. The scene
 * buttons walk round the build's viewer scenes, starting from the index that OnStart records.
 */
#include "game/demo/SampleSceneController.h"

#include <exception>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/demo/SwipeController.h"

namespace glassfire {
namespace {

constexpr const char* kViewerWord = "Vevire";
constexpr const char* kFacePrefix = "Vevire_Facial_";
constexpr float kTransitionKick = 0.01f;  // seconds the Animator advances so a transition starts at once

// Cuts out the prefix wherever it occurs, so "Vevire_Facial_Smile" becomes "Smile". The search
// resumes at the place of the cut, and a name without the prefix comes back unchanged.
std::string WithoutPrefix(std::string name) {
    const std::string prefix = kFacePrefix;
    for (std::size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) name.erase(at, prefix.size());
    return name;
}

}  // namespace

void SampleSceneController::Reflect(gf::TypeBuilder<SampleSceneController>& t) {
    using S = SampleSceneController;
    t.Field("animator", &S::animator)
        .Field("faceLabel", &S::faceLabel)
        .Field("poseLabel", &S::poseLabel)
        .Field("sceneLabel", &S::sceneLabel)
        .Field("_currentSceneIndex", &S::_currentSceneIndex)
        .Op("SetNextPose", &S::SetNextPose)
        .Op("SetPrevPose", &S::SetPrevPose)
        .Op("SetNextFace", &S::SetNextFace)
        .Op("SetPrevFace", &S::SetPrevFace)
        .Op("ChangeNextScene", &S::ChangeNextScene)
        .Op("ChangePrevScene", &S::ChangePrevScene);
}

void SampleSceneController::OnCreate() {
    if (!animator) animator = world().FindObjectOfType<gf::Animator>();
    if (!animator) {
        gf::log::Error("{}: no Animator in the scene; the viewer does nothing", gameObject().path());
        return;
    }
    _swipeController = gameObject().GetComponentInChildren<SwipeController>(true);
    if (!_swipeController) return;
    // An id of 0 means not subscribed. Dropping an older subscription first keeps a single
    // listener, as two would turn the character twice per drag.
    if (dragSubscription_) _swipeController->UnsubscribeDrag(dragSubscription_);
    dragSubscription_ = _swipeController->SubscribeDrag(
        [this](const gf::PointerEventData& touchData, const gf::Rect& rect) { OnDragEvent(touchData, rect); });
}

void SampleSceneController::OnDestroy() {
    // The listener captures this, so it has to go before the controller does, or the next drag
    // would call into a destroyed object.
    if (_swipeController && dragSubscription_) _swipeController->UnsubscribeDrag(dragSubscription_);
    dragSubscription_ = 0;
}

void SampleSceneController::OnStart() {
    if (!animator) return;
    // Replaces the value the field was loaded with; ViewerSceneAfter counts its steps from this
    // index.
    _currentSceneIndex = world().activeSceneIndex();
    animator->Update(kTransitionKick);
    UpdateClipLabel("Pose: ", poseLabel.get(), "BaseLayer");
    UpdateClipLabel("Face: ", faceLabel.get(), "FaceLayer");
    UpdateSceneLabel();
}

void SampleSceneController::SetNextPose() { Step(PoseNextTrigger, "Pose: ", poseLabel.get(), "BaseLayer"); }
void SampleSceneController::SetPrevPose() { Step(PosePrevTrigger, "Pose: ", poseLabel.get(), "BaseLayer"); }
void SampleSceneController::SetNextFace() { Step(FaceNextTrigger, "Face: ", faceLabel.get(), "FaceLayer"); }
void SampleSceneController::SetPrevFace() { Step(FacePrevTrigger, "Face: ", faceLabel.get(), "FaceLayer"); }

void SampleSceneController::Step(const std::string& trigger, const std::string& label, gf::Text* text, const std::string& layer) {
    if (!animator) return;
    // The order matters: the update lets the trigger start its transition, so the label then reads
    // the clip being entered and not the one being left.
    animator->SetTrigger(trigger);
    animator->Update(kTransitionKick);
    UpdateClipLabel(label, text, layer);
}

void SampleSceneController::UpdateClipLabel(const std::string& label, gf::Text* text, const std::string& animationLayer) {
    if (!text) return;
    try {
        const int layer = animator ? animator->GetLayerIndex(animationLayer) : -1;
        // Thrown so that a missing Animator or layer ends in the same handler as a failing
        // Animator call: logged, with the bare label shown.
        if (layer < 0) throw std::runtime_error("no layer '" + animationLayer + "'");
        const std::vector<gf::AnimatorClipInfo> clips =
            animator->IsInTransition(layer) ? animator->GetNextClips(layer) : animator->GetCurrentClips(layer);
        // Only the first clip gives the name, even if the layer has several.
        text->text = clips.empty() || !clips.front().clip ? label : label + WithoutPrefix(clips.front().clip->name);
    } catch (const std::exception& e) {
        gf::log::Error("{}: the {} label: {}", gameObject().path(), animationLayer, e.what());
        text->text = label;
    }
}

void SampleSceneController::UpdateSceneLabel() {
    const std::string& name = world().activeSceneName();
    // In a scene without the viewer word in its name, or without a build index, the label keeps
    // its text.
    if (sceneLabel && name.find(kViewerWord) != std::string::npos && world().activeSceneIndex() >= 0)
        sceneLabel->text = "Scene: " + name;
}

void SampleSceneController::OnDragEvent(const gf::PointerEventData& touchData, const gf::Rect& rect) {
    // An area of no height would turn by an infinite angle.
    if (!animator || rect.height() <= 0.0f) return;
    // On an area 600 pixels high, a drag of 300 pixels to the right gives 300 * -180 / 600 = -90
    // degrees. World space keeps the axis vertical even if the character is tilted.
    animator->transform().Rotate(glm::vec3(0, 1, 0), touchData.delta.x * -180.0f / rect.height(), gf::Space::World);
}

std::vector<int> SampleSceneController::ViewerScenes() const {
    std::vector<int> scenes;
    const std::vector<std::string>& files = world().buildList();
    // Only the file name without folder and extension is tested, so a folder containing the word
    // does not count. The indices come out in build order, which is also the order of stepping.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (std::filesystem::path(files[i]).stem().string().find(kViewerWord) != std::string::npos) scenes.push_back(int(i));
    return scenes;
}

void SampleSceneController::ChangeNextScene() { ChangeScene(1); }
void SampleSceneController::ChangePrevScene() { ChangeScene(-1); }

// Round the viewer scenes only: the build's other scenes (a level without its level number)
// are no place to step into from here.
int SampleSceneController::ViewerSceneAfter(int step) const {
    const std::vector<int> scenes = ViewerScenes();
    if (scenes.empty()) return -1;
    const auto here = std::find(scenes.begin(), scenes.end(), _currentSceneIndex);
    // From a scene outside the list, both directions lead to the first viewer scene.
    if (here == scenes.end()) return scenes.front();
    const int n = int(scenes.size());
    // The remainder of a negative number is negative in C++, hence the added n. With scenes {3, 4,
    // 5}, one step back from 3 gives -1 % 3 = -1, then 2, which is scene 5.
    return scenes[std::size_t(((int(here - scenes.begin()) + step) % n + n) % n)];
}

void SampleSceneController::ChangeScene(int step) {
    const int next = ViewerSceneAfter(step);
    if (next < 0) {
        gf::log::Error("{}: no viewer scene in the build list", gameObject().path());
        return;
    }
    world().LoadScene(next);
}

}  // namespace glassfire
