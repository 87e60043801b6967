#pragma once
// The character viewer: buttons step the character's body pose and face forwards and
// backwards through its Animator's triggers, labels show the clips that play (the face
// clip without its "Vevire_Facial_" prefix) and the scene, a drag over the drag area below
// this object turns the character, and two buttons open the next or previous viewer scene.
// The Animator needs the layers "BaseLayer" (poses) and "FaceLayer" (faces).
//
// Create: finds the Animator (the scene's first when none is set; without one the viewer
// does nothing) and subscribes to the drag area. First frame: advances the Animator by
// 0.01 s and fills the labels.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace gf {
class Animator;
class Text;
}  // namespace gf

namespace glassfire {

class SwipeController;

class SampleSceneController : public gf::Component {
public:
    static inline const std::string PosePrevTrigger = "Pose_Prev";
    static inline const std::string PoseNextTrigger = "Pose_Next";
    static inline const std::string FacePrevTrigger = "Face_Prev";
    static inline const std::string FaceNextTrigger = "Face_Next";

    gf::Ref<gf::Animator> animator;
    gf::Ref<gf::Text> faceLabel;
    gf::Ref<gf::Text> poseLabel;
    gf::Ref<gf::Text> sceneLabel;
    std::int32_t _currentSceneIndex = 0;  // build index of the scene shown

    void SetNextPose();
    void SetPrevPose();
    void SetNextFace();
    void SetPrevFace();
    void ChangeNextScene();
    void ChangePrevScene();
    // The label becomes `label` and the name of the layer's clip (the next state's during a
    // cross-fade), without "Vevire_Facial_"; `label` alone when there is no clip.
    void UpdateClipLabel(const std::string& label, gf::Text* text, const std::string& animationLayer);
    void UpdateSceneLabel();
    // Turns the character about the vertical: a drag across the area's height is half a turn.
    void OnDragEvent(const gf::PointerEventData& touchData, const gf::Rect& rect);

    // The viewer scenes of the build (names with "Vevire"), by build index.
    std::vector<int> ViewerScenes() const;
    // The viewer scene `step` places round from the one shown (the first from elsewhere);
    // -1 when the build has none.
    int ViewerSceneAfter(int step) const;

    static void Reflect(gf::TypeBuilder<SampleSceneController>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Step(const std::string& trigger, const std::string& label, gf::Text* text, const std::string& layer);
    void ChangeScene(int step);

    gf::Ref<SwipeController> _swipeController;
    int dragSubscription_ = 0;
};

}  // namespace glassfire
