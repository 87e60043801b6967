#pragma once
// An animation controller: parameters, and layers of states with clips and the
// transitions between them. Controller files live in assets/anim/<name>.controller.json:
//
//   {"parameters": [{"name": "Aim", "type": "bool"}, {"name": "Inspect", "type": "trigger"}],
//    "layers": [{"name": "BaseLayer", "weight": 1, "default": "Idle",
//                "states": [{"name": "Idle", "clip": "gun_idle", "loop": true},
//                           {"name": "Inspect", "clip": "gun_inspect", "speed": 1.5}],
//                "transitions": [{"from": "Idle", "to": "Inspect", "conditions": [{"param": "Inspect"}], "duration": 0.1},
//                                {"from": "Inspect", "to": "Idle", "exitTime": 0.9, "duration": 0.25},
//                                {"from": "*", "to": "Idle", "conditions": [{"param": "Aim", "is": false}]}]}]}
//
// A state's "loop" defaults to its clip's; a state without a clip lasts one second.
// "from": "*" is any state. "exitTime" is in the source state's normalized time (1 = one
// length); without it the conditions alone decide. "duration" is the cross-fade in
// seconds. A bool condition compares with "is" (default true); a trigger condition is
// met while the trigger is set and consumes it when its transition starts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonFwd.h"

namespace gf {

class AnimationClip;

struct AnimatorParameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    bool value = true;  // for bools; a trigger must be set
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalized time of the source state
    float duration = 0.0f;          // seconds of cross-fade
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    bool loop = false;
    float speed = 1.0f;  // 0 or more

    // Seconds of one pass: the clip's length, or 1 without a clip.
    float length() const;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;  // the first layer always counts fully
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view state) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameter) const;
    int FindLayer(std::string_view layer) const;

    // Reads the file format above; clips are looked up by name in the animation library.
    // Broken entries are skipped with a message in errors; nullopt only when unusable.
    static std::optional<AnimatorController> FromJson(const Json& j, const std::string& name, std::vector<std::string>& errors);
};

}  // namespace gf
