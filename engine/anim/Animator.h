#pragma once
// The animation controller component: runs an AnimatorController's layers on its object
// and the objects below it. Each layer plays a current state and, during a cross-fade, a
// next one; the next state's weight grows from 0 to 1 over the fade's duration, then it
// becomes current. Layers above the first lay their pose over the ones below with their
// weight. It advances in the late tick by the frame time × speed (after every OnUpdate,
// so parameters set there count in the same frame), and by Update(seconds) on request.
//
// Per advance and layer: the states move on; without a fade running, the transitions
// are checked (any-state ones first, then the current state's, in file order) and the
// first whose conditions and exit time hold starts, consuming its triggers. Then the pose
// is applied and the events the clips passed fire.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/internal/ClipTime.h"
#include "engine/anim/internal/Pose.h"
#include "engine/scene/Component.h"

namespace gf {

template <class T>
class TypeBuilder;

struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;  // nullptr: no such state (no controller, or no fade running)
    float normalizedTime = 0.0f;           // passes played: 0.5 is halfway through the first; past 1 once a non-looping state ended
    float length = 0.0f;                   // seconds of one pass

    explicit operator bool() const { return state != nullptr; }
    bool IsName(std::string_view name) const { return state && state->name == name; }
    const AnimationClip* clip() const { return state ? state->clip : nullptr; }
};

struct AnimatorTransitionInfo {
    bool active = false;
    float normalizedTime = 0.0f;  // 0 at the start of the fade, 1 at its end: the next state's weight
    float duration = 0.0f;        // seconds
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

class Animator : public Component {
public:
    const AnimatorController* controller = nullptr;
    float speed = 1.0f;  // multiplies every advance; 0 holds the current frame

    // Parameters. An unknown name or a parameter of the other kind is logged once and ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Switches the layer (-1: the first layer that has the state) to the state at the
    // normalized time, restarting it when it is current, and drops a running fade.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Fades from the current state (the fade's target, when one runs) into the state, over
    // normalizedDuration × the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1);

    int layerCount() const;
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1

    AnimatorStateInfo GetCurrentState(int layer) const;
    AnimatorStateInfo GetNextState(int layer) const;
    bool IsInTransition(int layer) const { return GetTransition(layer).active; }
    AnimatorTransitionInfo GetTransition(int layer) const;
    // The clips with their blend weights (empty for a state without a clip).
    std::vector<AnimatorClipInfo> GetCurrentClips(int layer) const;
    std::vector<AnimatorClipInfo> GetNextClips(int layer) const;

    // Advances by seconds × speed, applies the pose, fires the events passed.
    void Update(float seconds);

    static void Reflect(TypeBuilder<Animator>& t);

protected:
    void OnLateUpdate() override;

private:
    struct Playback {
        int state = -1;
        double time = 0.0;  // seconds into the state, not wrapped
    };
    struct LayerRun {
        float weight = 1.0f;
        Playback current;
        Playback next;
        bool fading = false;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    // Builds the run-time state when the controller changed; false without a controller.
    bool Ready() const;
    const LayerRun* Layer(int layer) const;
    int ParameterIndex(const std::string& name, AnimatorParameter::Type type) const;
    void ReportOnce(const std::string& key, const std::string& message) const;
    AnimatorStateInfo Info(int layer, const Playback& p) const;
    void Step(int layer, Playback& p, float seconds, std::vector<DueEvent>& due);
    void AdvanceLayer(int layer, float seconds, std::vector<DueEvent>& due);
    bool TransitionHolds(const AnimatorTransition& t, const AnimatorState& from, double before, double after) const;
    void StartTransition(LayerRun& run, int toState, float duration);
    void ApplyPose();
    // For action lists.
    void PlayState(const std::string& state) { Play(state); }

    mutable const AnimatorController* built_ = nullptr;
    mutable std::vector<LayerRun> layers_;
    mutable std::vector<char> params_;  // bool values and trigger flags, by parameter index
    mutable std::set<std::string, std::less<>> reported_;
    std::unique_ptr<PoseTargets> targets_;
    Pose pose_;
    Pose layerPose_;
};

}  // namespace gf
