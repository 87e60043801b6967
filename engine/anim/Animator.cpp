/*
 * Runs the layers of a controller as small state machines and blends their clips into one pose.
 * Update is the path of an advance: Ready builds layers_ and params_ when the controller changed,
 * AdvanceLayer moves each layer and may start a transition, ApplyPose mixes the result, and the
 * collected events fire last. The public calls also pass through Ready, so they work before the
 * first advance; what they set shows in the pose at the next Update. Indexes into layers_ and
 * params_ match those of the controller's own lists.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Passes played; a state of no length counts as played through.
double Normalized(double seconds, float length) { return length > 0.0f ? seconds / double(length) : 1.0; }

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", &Animator::PlayState);
}

void Animator::OnLateUpdate() { Update(world().time().deltaTime); }

// ---------------------------------------------------------------- set-up and lookups

bool Animator::Ready() const {
    if (!controller) {
        ReportOnce("no controller", fmt::format("Animator on '{}' has no controller", gameObject().path()));
        return false;
    }
    // Only the address is compared. Taking the controller away and setting the same one again
    // therefore resumes the old states and parameters.
    if (built_ == controller) return true;
    built_ = controller;
    // A different controller starts over: each layer returns to its default state at time 0, and
    // weights, fades and parameters set earlier are lost. defaultState must be a valid index,
    // since later steps use it unchecked.
    layers_.clear();
    for (const AnimatorLayer& l : controller->layers) {
        LayerRun run;
        run.weight = l.weight;
        run.current.state = l.defaultState;
        layers_.push_back(run);
    }
    // Slots follow the order of controller->parameters, so one index serves both. Triggers start
    // unset whatever their defaultValue.
    params_.clear();
    for (const AnimatorParameter& p : controller->parameters)
        params_.push_back(p.type == AnimatorParameter::Type::Bool && p.defaultValue);
    return true;
}

// insert reports false for a key already in the set, so a bad call repeated each frame logs a
// single line.
void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    if (reported_.insert(key).second) log::Error("{}", message);
}

const Animator::LayerRun* Animator::Layer(int layer) const {
    if (!Ready()) return nullptr;
    if (layer < 0 || std::size_t(layer) >= layers_.size()) {
        ReportOnce(fmt::format("layer {}", layer),
                   fmt::format("Animator on '{}': no layer {} (it has {})", gameObject().path(), layer, layers_.size()));
        return nullptr;
    }
    return &layers_[std::size_t(layer)];
}

int Animator::ParameterIndex(const std::string& name, AnimatorParameter::Type type) const {
    if (!Ready()) return -1;
    const int index = controller->FindParameter(name);
    const char* kind = type == AnimatorParameter::Type::Bool ? "bool" : "trigger";
    if (index < 0) {
        ReportOnce("param " + name, fmt::format("Animator on '{}': controller '{}' has no parameter '{}'",
                                                gameObject().path(), controller->name, name));
        return -1;
    }
    if (controller->parameters[std::size_t(index)].type != type) {
        ReportOnce("kind " + name, fmt::format("Animator on '{}': parameter '{}' is not a {}", gameObject().path(), name, kind));
        return -1;
    }
    return index;
}

// ---------------------------------------------------------------- parameters

void Animator::SetBool(const std::string& name, bool value) {
    const int i = ParameterIndex(name, AnimatorParameter::Type::Bool);
    if (i >= 0) params_[std::size_t(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = ParameterIndex(name, AnimatorParameter::Type::Bool);
    return i >= 0 && params_[std::size_t(i)];
}

void Animator::SetTrigger(const std::string& name) {
    const int i = ParameterIndex(name, AnimatorParameter::Type::Trigger);
    if (i >= 0) params_[std::size_t(i)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    const int i = ParameterIndex(name, AnimatorParameter::Type::Trigger);
    if (i >= 0) params_[std::size_t(i)] = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const int i = ParameterIndex(name, AnimatorParameter::Type::Trigger);
    return i >= 0 && params_[std::size_t(i)];
}

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Ready()) return;
    // The loop condition ends the search at the first layer that has the state; layer stays
    // negative when none has it.
    if (layer < 0) {
        for (std::size_t i = 0; i < controller->layers.size() && layer < 0; ++i)
            if (controller->layers[i].FindState(state) >= 0) layer = int(i);
    }
    const int found = layer >= 0 && std::size_t(layer) < layers_.size() ? controller->layers[std::size_t(layer)].FindState(state) : -1;
    if (found < 0) {
        log::Error("Animator on '{}': controller '{}' has no state '{}'{}", gameObject().path(), controller->name, state,
                   layer >= 0 ? fmt::format(" on layer {}", layer) : "");
        return;
    }
    LayerRun& run = layers_[std::size_t(layer)];
    const AnimatorState& s = controller->layers[std::size_t(layer)].states[std::size_t(found)];
    // Converts passes to seconds: 0.5 in a state of 2 seconds starts at 1.0. Events before that
    // point are not collected, as Step counts from this time.
    run.current = Playback{found, double(std::max(0.0f, normalizedTime)) * s.length()};
    run.fading = false;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer) {
    if (!Ready()) return;
    if (layer < 0) {
        for (std::size_t i = 0; i < controller->layers.size() && layer < 0; ++i)
            if (controller->layers[i].FindState(state) >= 0) layer = int(i);
    }
    const int found = layer >= 0 && std::size_t(layer) < layers_.size() ? controller->layers[std::size_t(layer)].FindState(state) : -1;
    if (found < 0) {
        log::Error("Animator on '{}': controller '{}' has no state '{}' to fade into", gameObject().path(), controller->name, state);
        return;
    }
    LayerRun& run = layers_[std::size_t(layer)];
    // A running fade is cut short: its target becomes current at once, keeping its time, and the
    // new fade starts from there.
    if (run.fading) {
        run.current = run.next;
        run.fading = false;
    }
    // Read after the cut, so the length is that of the state faded from: 0.25 of a 2-second state
    // gives a 0.5-second fade.
    const AnimatorState& from = controller->layers[std::size_t(layer)].states[std::size_t(run.current.state)];
    StartTransition(run, found, std::max(0.0f, normalizedDuration) * from.length());
}

// The only place that turns fading on, and never with a duration of 0 or less; the divisions by
// fadeDuration elsewhere rely on that. Without a duration the layer switches at once.
void Animator::StartTransition(LayerRun& run, int toState, float duration) {
    if (duration <= 0.0f) {
        run.current = Playback{toState, 0.0};
        run.fading = false;
        return;
    }
    run.next = Playback{toState, 0.0};
    run.fading = true;
    run.fadeElapsed = 0.0f;
    run.fadeDuration = duration;
}

// ---------------------------------------------------------------- layers and queries

int Animator::layerCount() const { return Ready() ? int(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layer) const { return Ready() ? controller->FindLayer(layer) : -1; }

float Animator::GetLayerWeight(int layer) const {
    const LayerRun* run = Layer(layer);
    return run ? run->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer() builds the layers if needed and checks the index, but returns a const pointer, so
    // the write goes through layers_.
    if (Layer(layer)) layers_[std::size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::Info(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    const AnimatorLayer& l = controller->layers[std::size_t(layer)];
    if (p.state < 0 || std::size_t(p.state) >= l.states.size()) return info;
    info.state = &l.states[std::size_t(p.state)];
    info.length = info.state->length();
    info.normalizedTime = float(Normalized(p.time, info.length));
    return info;
}

AnimatorStateInfo Animator::GetCurrentState(int layer) const {
    const LayerRun* run = Layer(layer);
    return run ? Info(layer, run->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextState(int layer) const {
    const LayerRun* run = Layer(layer);
    return run && run->fading ? Info(layer, run->next) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetTransition(int layer) const {
    const LayerRun* run = Layer(layer);
    if (!run || !run->fading) return {};
    return {true, std::clamp(run->fadeElapsed / run->fadeDuration, 0.0f, 1.0f), run->fadeDuration};
}

std::vector<AnimatorClipInfo> Animator::GetCurrentClips(int layer) const {
    const AnimatorStateInfo info = GetCurrentState(layer);
    if (!info.clip()) return {};
    // Outside a fade GetTransition gives 0, so the current clip weighs 1. The layer's own weight
    // is not included.
    return {{info.clip(), 1.0f - GetTransition(layer).normalizedTime}};
}

std::vector<AnimatorClipInfo> Animator::GetNextClips(int layer) const {
    const AnimatorStateInfo info = GetNextState(layer);
    if (!info.clip()) return {};
    return {{info.clip(), GetTransition(layer).normalizedTime}};
}

// ---------------------------------------------------------------- advancing

void Animator::Update(float seconds) {
    if (!Ready()) return;
    // Negative seconds or speed count as 0. An advance of 0 still checks transitions and applies
    // the pose.
    const float dt = std::max(0.0f, seconds) * std::max(0.0f, speed);
    std::vector<DueEvent> due;
    for (std::size_t i = 0; i < layers_.size(); ++i) AdvanceLayer(int(i), dt, due);
    ApplyPose();
    // Last: the operations may play states, and this advance is finished.
    FireEvents(gameObject(), due);
}

// Moves one playback by its state's own speed, on top of the component's speed already in seconds,
// and adds the clip events of that stretch to due. The time is neither wrapped nor stopped at the
// end, so exit times beyond the first pass can be met.
void Animator::Step(int layer, Playback& p, float seconds, std::vector<DueEvent>& due) {
    const AnimatorState& s = controller->layers[std::size_t(layer)].states[std::size_t(p.state)];
    const double from = p.time;
    p.time += double(seconds) * double(s.speed);
    if (s.clip) CollectEvents(*s.clip, s.loop, from, p.time, due);
}

// Layers run in index order and share params_, so a trigger used by layer 0 is already clear when
// layer 1 looks for it in the same advance. Layers of weight 0 advance and collect events too.
void Animator::AdvanceLayer(int layer, float seconds, std::vector<DueEvent>& due) {
    LayerRun& run = layers_[std::size_t(layer)];
    const AnimatorLayer& def = controller->layers[std::size_t(layer)];
    // Transitions wait while a fade runs, including the advance that ends it. Triggers set
    // meanwhile stay set for the next check.
    if (run.fading) {
        Step(layer, run.current, seconds, due);
        Step(layer, run.next, seconds, due);
        run.fadeElapsed += seconds;
        if (run.fadeElapsed >= run.fadeDuration) {
            run.current = run.next;
            run.fading = false;
        }
        return;
    }
    const AnimatorState& state = def.states[std::size_t(run.current.state)];
    // Taken on both sides of the step, since a looping state's exit time is met by crossing it.
    const double before = Normalized(run.current.time, state.length());
    Step(layer, run.current, seconds, due);
    const double after = Normalized(run.current.time, state.length());
    // Pass 0 tries the any-state transitions, pass 1 those of the current state. An any-state
    // transition into the current state is skipped; it would otherwise start again and again while
    // its conditions hold.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : def.transitions) {
            const bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any || t.to == run.current.state : t.from != run.current.state) continue;
            if (!TransitionHolds(t, state, before, after)) continue;
            // Triggers are cleared only once the whole transition holds, so one that fails on
            // another condition or on its exit time leaves them set.
            for (const AnimatorCondition& c : t.conditions)
                if (controller->parameters[std::size_t(c.parameter)].type == AnimatorParameter::Type::Trigger)
                    params_[std::size_t(c.parameter)] = false;
            StartTransition(run, t.to, t.duration);
            return;
        }
    }
}

// Every condition must hold, and then the exit time if there is one. A trigger condition asks only
// whether the flag is set and ignores c.value.
bool Animator::TransitionHolds(const AnimatorTransition& t, const AnimatorState& from, double before, double after) const {
    for (const AnimatorCondition& c : t.conditions) {
        const bool value = params_[std::size_t(c.parameter)];
        const bool trigger = controller->parameters[std::size_t(c.parameter)].type == AnimatorParameter::Type::Trigger;
        if (trigger ? !value : value != c.value) return false;
    }
    if (!t.exitTime) return true;
    const double e = *t.exitTime;
    // Stays true after the exit time has passed, so a condition met late can still start the
    // transition.
    if (!from.loop) return after >= e;
    // A looping state meets its exit time once per pass: at e, e + 1, e + 2...
    const double lastPass = std::floor(after - e);
    // With e at 0.75, a step from 1.7 to 1.8 gives lastPass 1 and the point 1.75, which lies past
    // before, so it holds. The next step, 1.8 to 1.9, gives 1.75 again and does not. The last part
    // lets an exit time of 0 hold on a step that starts at 0, where 0 > 0 would fail.
    return lastPass >= 0.0 && (lastPass + e > before || (before == 0.0 && e == 0.0));
}

void Animator::ApplyPose() {
    if (!targets_) targets_ = std::make_unique<PoseTargets>(gameObject());
    // Bind first: binding a clip's curves may add slots.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& def = controller->layers[i];
        const LayerRun& run = layers_[i];
        if (const AnimationClip* c = def.states[std::size_t(run.current.state)].clip) targets_->SlotsOf(*c);
        if (run.fading)
            if (const AnimationClip* c = def.states[std::size_t(run.next.state)].clip) targets_->SlotsOf(*c);
    }
    const std::size_t slots = targets_->slotCount();
    pose_.Clear(slots, &targets_->quaternionStarts());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& def = controller->layers[i];
        const LayerRun& run = layers_[i];
        // The first layer counts in full whatever its stored weight, so SetLayerWeight(0, ...)
        // does not change the pose.
        const float weight = i == 0 ? 1.0f : run.weight;
        if (weight <= 0.0f) continue;
        const float fade = run.fading ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 0.0f;
        // One scratch pose serves all layers, so it is cleared for each.
        layerPose_.Clear(slots, &targets_->quaternionStarts());
        // A state without a clip adds nothing, so during a fade only the other state's share goes
        // into the layer pose.
        auto add = [&](const Playback& p, float w) {
            const AnimatorState& s = def.states[std::size_t(p.state)];
            if (s.clip) layerPose_.AddClip(*s.clip, targets_->SlotsOf(*s.clip), ClipTime(*s.clip, s.loop, p.time), w);
        };
        // The two shares add up to 1: 0.1 seconds into a fade of 0.4 gives 0.75 and 0.25.
        add(run.current, 1.0f - fade);
        if (run.fading) add(run.next, fade);
        pose_.Overlay(layerPose_, weight);
    }
    targets_->Apply(pose_);
}

}  // namespace gf
