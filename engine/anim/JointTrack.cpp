/*
 * Samples the translation, rotation and scale keys of one joint and converts them to and from
 * JSON. Each part has its own key times, kept in a list parallel to its values, so the two must
 * have equal lengths. Reading refuses keys out of time order, because Around finds the
 * neighbouring keys by binary search. Rotations are x, y, z, w in JSON but are built with w first,
 * so both directions reorder them.
 */
#include "engine/anim/JointTrack.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Json.h"

namespace gf {
namespace {

// The key pair around t and how far t is between them.
template <class T>
bool Around(const JointKeys<T>& k, float t, std::size_t& i, float& f) {
    // Needs at least one key. False means that one key alone gives the answer, at or beyond either
    // end; callers must then use only index i, as i + 1 may not exist.
    if (k.times.size() == 1 || t <= k.times.front()) {
        i = 0;
        f = 0.0f;
        return false;
    }
    if (t >= k.times.back()) {
        i = k.times.size() - 1;
        f = 0.0f;
        return false;
    }
    // The checks above leave t before the last key, so i + 1 is valid. With times 0, 1, 3 and t =
    // 2, upper_bound finds index 2, so i is 1 and f is (2 - 1) / 2 = 0.5.
    i = std::size_t(std::upper_bound(k.times.begin(), k.times.end(), t) - k.times.begin()) - 1;
    const float span = k.times[i + 1] - k.times[i];
    f = span > 0.0f ? (t - k.times[i]) / span : 0.0f;
    return true;
}

template <int N>
bool ReadKeys(const Json& j, const char* part, std::vector<float>& times, std::vector<glm::vec<N, float>>& values,
              std::string& error) {
    auto it = j.find(part);
    // A missing part is not an error; its lists stay empty.
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = fmt::format("\"{}\" must be an array of keys", part);
        return false;
    }
    for (const Json& key : *it) {
        if (!key.is_array() || key.size() != std::size_t(N + 1) ||
            !std::all_of(key.begin(), key.end(), [](const Json& n) { return n.is_number() && std::isfinite(n.get<double>()); })) {
            error = fmt::format("a \"{}\" key is [time, {} numbers]", part, N);
            return false;
        }
        const float t = key[0].get<float>();
        // Equal times are allowed and make a jump: with times 0, 1, 1, 2, sampling at 1 uses the
        // second of the pair.
        if (!times.empty() && t < times.back()) {
            error = fmt::format("\"{}\" keys must come in time order", part);
            return false;
        }
        glm::vec<N, float> v;
        for (int c = 0; c < N; ++c) v[c] = key[std::size_t(c + 1)].get<float>();
        times.push_back(t);
        values.push_back(v);
    }
    return true;
}

// The inverse of ReadKeys: each key becomes one flat array of the time followed by its N numbers.
template <int N>
Json WriteKeys(const std::vector<float>& times, const std::vector<glm::vec<N, float>>& values) {
    Json out = Json::array();
    for (std::size_t i = 0; i < times.size(); ++i) {
        Json key = Json::array({times[i]});
        for (int c = 0; c < N; ++c) key.push_back(values[i][c]);
        out.push_back(key);
    }
    return out;
}

}  // namespace

// Without keys the result is 0, for scale as well, so empty() is what tells a missing part from a
// real zero.
template <>
glm::vec3 JointKeys<glm::vec3>::Sample(float t) const {
    if (times.empty()) return glm::vec3(0.0f);
    std::size_t i;
    float f;
    if (!Around(*this, t, i, f)) return values[i];
    return glm::mix(values[i], values[i + 1], f);
}

// Without keys the result is the identity rotation.
template <>
glm::quat JointKeys<glm::quat>::Sample(float t) const {
    if (times.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    std::size_t i;
    float f;
    if (!Around(*this, t, i, f)) return values[i];
    glm::quat b = values[i + 1];
    // q and -q are the same rotation, but blending towards the one with a negative dot product
    // would take the long way.
    if (glm::dot(values[i], b) < 0.0f) b = -b;  // the shorter way round
    return glm::normalize(glm::slerp(values[i], b, f));
}

float JointTrack::endTime() const { return std::max({translation.endTime(), rotation.endTime(), scale.endTime()}); }

// Appends to the lists in out, so it needs a track without keys. On failure out can be partly
// filled.
bool JointTrack::FromJson(const Json& j, JointTrack& out, std::string& error) {
    if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
        error = "a joint track needs a \"path\"";
        return false;
    }
    out.path = j["path"].get<std::string>();
    // Rotations are read as plain four-number vectors so that ReadKeys can be shared, then turned
    // into quaternions below.
    std::vector<glm::vec4> rotations;
    if (!ReadKeys<3>(j, "translation", out.translation.times, out.translation.values, error) ||
        !ReadKeys<4>(j, "rotation", out.rotation.times, rotations, error) ||
        !ReadKeys<3>(j, "scale", out.scale.times, out.scale.values, error)) {
        error = fmt::format("joint '{}': {}", out.path, error);
        return false;
    }
    for (const glm::vec4& r : rotations) {
        // Checked before normalizing, which would divide by a length near 0.
        if (glm::length(r) < 1e-6f) {
            error = fmt::format("joint '{}': a rotation key of length 0", out.path);
            return false;
        }
        // Any other length is accepted and scaled to 1: a key with the numbers 0, 0, 0, 2 becomes
        // the identity. One value is added for each time already read, which keeps the lists
        // parallel.
        out.rotation.values.push_back(glm::normalize(glm::quat(r.w, r.x, r.y, r.z)));
    }
    return true;
}

Json JointTrack::ToJson() const {
    Json j = {{"path", path}};
    // Empty parts are left out, and reading takes a missing part as empty again.
    if (!translation.empty()) j["translation"] = WriteKeys<3>(translation.times, translation.values);
    if (!rotation.empty()) {
        std::vector<glm::vec4> r;
        // Back to x, y, z, w, the order that FromJson expects.
        for (const glm::quat& q : rotation.values) r.emplace_back(q.x, q.y, q.z, q.w);
        j["rotation"] = WriteKeys<4>(rotation.times, r);
    }
    if (!scale.empty()) j["scale"] = WriteKeys<3>(scale.times, scale.values);
    return j;
}

}  // namespace gf
