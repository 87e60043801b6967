#pragma once
// A keyframed float curve: keys of time, value and the slopes arriving at and leaving
// each key, evaluated as cubic Hermite segments between neighbouring keys. Time is in
// whatever unit the user keys it in (seconds in clips); slopes are value per time unit.
//
// JSON: {"keys": [[t, v], ...], "tangents": "linear", "wrap": "once"}. A key [t, v] takes
// the curve's "tangents" (default "linear"), [t, v, "smooth"] names its own mode, and
// [t, v, inSlope, outSlope] keeps the slopes given.
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/scene/FieldCodecs.h"

namespace gf {

enum class TangentMode {
    Free,      // the slopes stored in the key
    Linear,    // straight lines to the neighbours
    Smooth,    // Catmull-Rom slope through the neighbours; flat at the ends and at peaks and dips
    Constant,  // holds the key's value until the next key
};

// What Evaluate returns outside the keyed range, on both sides.
enum class WrapMode {
    Once,      // the first or last key's value
    Loop,      // repeats the keyed range
    PingPong,  // runs the keyed range forward, then backward
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;
    float outSlope = 0.0f;
    TangentMode mode = TangentMode::Linear;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; the slopes of keys that are not Free are worked out here.
    explicit Curve(std::vector<Keyframe> keys, WrapMode wrap = WrapMode::Once);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);

    // 0 for a curve without keys.
    float Evaluate(float t) const;

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    WrapMode wrap() const { return wrap_; }
    void SetWrap(WrapMode wrap) { wrap_ = wrap; }

    // Reads the JSON form above; false with a message when it is malformed.
    static bool FromJson(const Json& j, Curve& out, std::string& error);
    Json ToJson() const;

private:
    void Prepare();
    float WrapTime(float t) const;

    std::vector<Keyframe> keys_;
    WrapMode wrap_ = WrapMode::Once;
};

template <>
struct Codec<Curve> {
    static void Write(const Curve& curve, Json& out, const WriteContext&);
    static void Read(Curve& curve, const Json& j, LoadContext& ctx);
};

}  // namespace gf
