/*
 * Holds keyframes in time order with their slopes worked out, evaluates the curve between them and
 * converts it to and from JSON. Prepare must run after each change to the keys, because Evaluate
 * does a binary search and reads the stored slopes. Linear and Smooth are thereby reduced to plain
 * slopes, and only Constant still needs its mode during evaluation. Evaluate first sends the time
 * through WrapTime, which brings it into the keyed range.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Json.h"

namespace gf {
namespace {

// The same table serves reading and writing, so a mode's name is kept in one place.
struct ModeName {
    std::string_view name;
    TangentMode mode;
};
constexpr std::array<ModeName, 4> kModes = {{{"free", TangentMode::Free},
                                             {"linear", TangentMode::Linear},
                                             {"smooth", TangentMode::Smooth},
                                             {"constant", TangentMode::Constant}}};

struct WrapName {
    std::string_view name;
    WrapMode wrap;
};
constexpr std::array<WrapName, 3> kWraps = {{{"once", WrapMode::Once}, {"loop", WrapMode::Loop}, {"pingpong", WrapMode::PingPong}}};

// From (0, 1) to (2, 5) this is 2. Keys at the same time give 0 instead of a division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

std::string ModeNameOf(TangentMode mode) {
    for (const ModeName& m : kModes)
        if (m.mode == mode) return std::string(m.name);
    return "linear";
}

bool FiniteNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// [t, v], [t, v, "mode"] or [t, v, inSlope, outSlope].
bool ReadKey(const Json& k, TangentMode defaultMode, Keyframe& key) {
    if (!k.is_array() || k.size() < 2 || k.size() > 4 || !FiniteNumber(k[0]) || !FiniteNumber(k[1])) return false;
    // This is already the complete [t, v] form; the longer forms below override the mode and
    // slopes.
    key = Keyframe{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f, defaultMode};
    if (k.size() == 3) {
        if (!k[2].is_string()) return false;
        // "free" is refused as a key's own mode name, since a free key states its slopes through
        // the four-number form.
        for (const ModeName& m : kModes)
            if (k[2].get<std::string>() == m.name && m.mode != TangentMode::Free) {
                key.mode = m.mode;
                return true;
            }
        return false;
    }
    if (k.size() == 4) {
        if (!FiniteNumber(k[2]) || !FiniteNumber(k[3])) return false;
        key.inSlope = k[2].get<float>();
        key.outSlope = k[3].get<float>();
        key.mode = TangentMode::Free;
    }
    return true;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys, WrapMode wrap) : keys_(std::move(keys)), wrap_(wrap) { Prepare(); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    return Curve({Keyframe{t0, v0, 0, 0, TangentMode::Linear}, Keyframe{t1, v1, 0, 0, TangentMode::Linear}});
}

Curve Curve::Constant(float value) { return Curve({Keyframe{0.0f, value, 0, 0, TangentMode::Constant}}); }

// A new key changes the slopes of its neighbours too, so the whole curve is prepared again. For
// many keys the constructor does this work just once.
void Curve::AddKey(const Keyframe& key) {
    keys_.push_back(key);
    Prepare();
}

void Curve::Prepare() {
    // Keys with equal times keep their given order, which allows a jump: with (1, 0) followed by
    // (1, 5), the curve arrives at 0 and continues from 5 at time 1.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        const Keyframe* prev = i > 0 ? &keys_[i - 1] : nullptr;
        const Keyframe* next = i + 1 < n ? &keys_[i + 1] : nullptr;
        switch (k.mode) {
            case TangentMode::Free:
                break;
            case TangentMode::Linear:
                // An end key borrows the slope of its only segment for both sides, and a lone key
                // gets 0. A key in the middle can have different slopes on each side, which makes
                // a corner.
                k.inSlope = prev ? Slope(*prev, k) : (next ? Slope(k, *next) : 0.0f);
                k.outSlope = next ? Slope(k, *next) : k.inSlope;
                break;
            case TangentMode::Smooth: {
                float slope = 0.0f;
                // For values 0, 1, 4 at times 0, 1, 2 the middle slope is (4 - 0) / 2 = 2. For 0,
                // 3, 1 the product is 3 * -2, so the key is a peak and stays flat, which keeps the
                // curve from overshooting it. A neighbour with an equal value also makes it flat.
                const bool peakOrDip = prev && next && (k.value - prev->value) * (next->value - k.value) <= 0.0f;
                if (prev && next && !peakOrDip) slope = Slope(*prev, *next);
                k.inSlope = k.outSlope = slope;
                break;
            }
            case TangentMode::Constant:
                // The zero inSlope still matters: a segment that arrives here from a key of
                // another mode levels out at this key.
                k.inSlope = k.outSlope = 0.0f;
                break;
        }
    }
}

float Curve::WrapTime(float t) const {
    const float start = startTime();
    const float length = endTime() - start;
    // A single key, or keys all at one time, leave no range to repeat, and fmod by 0 would give
    // NaN.
    if (length <= 0.0f) return start;
    float local = t - start;
    switch (wrap_) {
        case WrapMode::Once:
            return std::clamp(t, start, endTime());
        case WrapMode::Loop:
            local = std::fmod(local, length);
            // fmod keeps the sign of its input. With keys from 0 to 2, t = -0.5 gives -0.5 and
            // then 1.5.
            if (local < 0.0f) local += length;
            return start + local;
        case WrapMode::PingPong:
            local = std::fmod(local, 2.0f * length);
            if (local < 0.0f) local += 2.0f * length;
            // The second half of the double range runs backward: with keys from 0 to 2, t = 3
            // gives 4 - 3 = 1.
            return start + (local <= length ? local : 2.0f * length - local);
    }
    return t;
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // An infinite or NaN time also gives the first key's value, so it does not reach fmod or the
    // search.
    if (keys_.size() == 1 || !std::isfinite(t)) return keys_.front().value;
    t = WrapTime(t);
    // First key after t; the segment is [it - 1, it].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    // Reached when t is exactly the end time, as no key lies after it; Once clamps later times to
    // this point.
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    if (a.mode == TangentMode::Constant) return a.value;
    // s runs from 0 to 1 over the segment. The slopes are per time unit, so dt scales them to it.
    // For linear keys (0, 0) and (2, 4) at t = 1, s is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 =
    // 2, on the straight line.
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outSlope + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inSlope;
}

// Builds everything in locals and assigns out at the end, so a failed read leaves out as it was.
// An empty "keys" array is valid and gives an empty curve.
bool Curve::FromJson(const Json& j, Curve& out, std::string& error) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        error = "a curve needs \"keys\": [[time, value], ...]";
        return false;
    }
    TangentMode mode = TangentMode::Linear;
    if (auto it = j.find("tangents"); it != j.end()) {
        const ModeName* found = nullptr;
        for (const ModeName& m : kModes)
            if (it->is_string() && it->get<std::string>() == m.name) found = &m;
        if (!found) {
            error = "\"tangents\" must be \"linear\", \"smooth\", \"constant\" or \"free\"";
            return false;
        }
        // "free" is allowed here, unlike on a single key; [t, v] keys then keep slopes of 0 and
        // are flat.
        mode = found->mode;
    }
    WrapMode wrap = WrapMode::Once;
    if (auto it = j.find("wrap"); it != j.end()) {
        const WrapName* found = nullptr;
        for (const WrapName& w : kWraps)
            if (it->is_string() && it->get<std::string>() == w.name) found = &w;
        if (!found) {
            error = "\"wrap\" must be \"once\", \"loop\" or \"pingpong\"";
            return false;
        }
        wrap = found->wrap;
    }
    std::vector<Keyframe> keys;
    for (const Json& k : j["keys"]) {
        Keyframe key;
        if (!ReadKey(k, mode, key)) {
            error = "each key must be [time, value], [time, value, \"linear|smooth|constant\"] or "
                    "[time, value, inSlope, outSlope], not " + k.dump();
            return false;
        }
        keys.push_back(key);
    }
    out = Curve(std::move(keys), wrap);
    return true;
}

Json Curve::ToJson() const {
    Json keys = Json::array();
    for (const Keyframe& k : keys_) {
        // Each key carries its own mode or slopes, so no "tangents" entry is needed to read the
        // curve back. Free keys need the four-number form because ReadKey refuses the name.
        if (k.mode == TangentMode::Free) keys.push_back({k.time, k.value, k.inSlope, k.outSlope});
        else keys.push_back({k.time, k.value, ModeNameOf(k.mode)});
    }
    Json out{{"keys", keys}};
    // "once" is left out because reading defaults to it.
    if (wrap_ != WrapMode::Once)
        for (const WrapName& w : kWraps)
            if (w.wrap == wrap_) out["wrap"] = std::string(w.name);
    return out;
}

void Codec<Curve>::Write(const Curve& curve, Json& out, const WriteContext&) { out = curve.ToJson(); }

// On an error the curve keeps the value it had and the message goes to the context.
void Codec<Curve>::Read(Curve& curve, const Json& j, LoadContext& ctx) {
    std::string error;
    if (!Curve::FromJson(j, curve, error)) ctx.Error(error);
}

}  // namespace gf
