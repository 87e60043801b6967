#pragma once
// An animation clip: curves over properties of the objects below the animated object,
// and events that call an operation of a component on the animated object itself.
// Clip files live in assets/anim/<name>.clip.json:
//
//   {"length": 1.0, "loop": false,
//    "curves": [{"path": "Panel/Title", "component": "Transform", "property": "scale.x",
//                "keys": [[0, 0], [0.5, 1.1], [1, 1]], "tangents": "smooth"},
//               {"path": "", "component": "GameObject", "property": "active", "keys": [[0, 1], [0.9, 0]]},
//               {"path": "Fill", "component": "Image", "property": "color.a", "keys": [[0, 0], [1, 1]]}],
//    "events": [{"time": 0.5, "op": "OnLoadScene"}, {"time": 1.0, "op": "Show", "component": "Popup", "arg": 2}]}
//
// "path" is relative to the animated object ("" is the object itself). "component" is
// "Transform" (position, rotation as Euler degrees, scale), "GameObject" (active), or a
// registered component type whose property is "enabled" or a field holding a number, a
// bool or a vector/colour. A channel suffix picks one number of a vector: .x .y .z .w or
// .r .g .b .a. A curve has the keys of Curve.h; a bool property is on from 0.5 up.
// "length" defaults to the last key or event; an event's "arg" is optional.
// "joints" holds the tracks of a skinned character's joints (JointTrack.h): translation,
// rotation as quaternions and scale of each joint's object.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/anim/JointTrack.h"
#include "engine/core/JsonFwd.h"

namespace gf {

struct CurveBinding {
    std::string path;
    std::string component;
    std::string property;  // without the channel suffix
    int channel = -1;      // 0..3, or -1 for a property that is a single number
    Curve curve;
};

struct AnimationEvent {
    float time = 0.0f;      // seconds from the start of the clip
    std::string operation;  // a registered operation
    std::string component;  // the type to call; "" = the first component that has the operation
    std::shared_ptr<const Json> arg;  // null when the event passes no argument
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<JointTrack> joints;
    std::vector<AnimationEvent> events;  // by time

    // Reads the file format above. Broken curves and events are skipped with a message in
    // errors; nullopt only when the whole text is unusable.
    static std::optional<AnimationClip> FromJson(const Json& j, const std::string& name, std::vector<std::string>& errors);
    // Sorts the events, fills in the length when it was left at 0, and moves events past
    // the end to the end. Call after building a clip in code.
    void Finish();
};

// "scale.x" → ("scale", 0); "intensity" → ("intensity", -1); false for an unknown suffix.
bool SplitChannel(const std::string& property, std::string& name, int& channel);

}  // namespace gf
