/*
 * Turns parsed JSON into an AnimationClip and puts it into the form that playback relies on.
 * Curves, joint tracks and events are read one at a time, so a bad entry costs only itself and
 * leaves a message with its index, while a root that is not an object gives no clip at all. The
 * readers report through one shared error string, which each sets before it fails. Finish runs
 * last, because it orders the events and may need the curves, tracks and events to work out the
 * length.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Json.h"

namespace gf {
namespace {

// Both letter sets share the same indices, so .x and .r give 0; -1 stands for any other letter.
int ChannelOf(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: return -1;
    }
}

// A value of the wrong type counts as absent: "component": 5 gives the fallback and no message.
std::string StringOr(const Json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::optional<CurveBinding> ReadBinding(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string()) {
        error = "a curve needs a \"property\"";
        return std::nullopt;
    }
    CurveBinding b;
    b.path = StringOr(j, "path", "");
    b.component = StringOr(j, "component", "Transform");
    if (!SplitChannel(j["property"].get<std::string>(), b.property, b.channel)) {
        error = fmt::format("property '{}': the channel must be .x .y .z .w or .r .g .b .a", j["property"].get<std::string>());
        return std::nullopt;
    }
    // The keys, tangents and wrap sit in the same object as the path and property, so the whole
    // entry is handed on.
    if (!Curve::FromJson(j, b.curve, error)) {
        error = fmt::format("property '{}': {}", j["property"].get<std::string>(), error);
        return std::nullopt;
    }
    return b;
}

std::optional<AnimationEvent> ReadEvent(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("op") || !j["op"].is_string() || !j.contains("time") || !j["time"].is_number()) {
        error = "an event needs a \"time\" (seconds) and an \"op\"";
        return std::nullopt;
    }
    AnimationEvent e;
    e.time = j["time"].get<float>();
    // Finish sorts by this time, and a NaN would break the ordering that the sort needs.
    if (!std::isfinite(e.time) || e.time < 0.0f) {
        error = fmt::format("event '{}': the time must be 0 or more", j["op"].get<std::string>());
        return std::nullopt;
    }
    e.operation = j["op"].get<std::string>();
    e.component = StringOr(j, "component", "");
    // The event owns a copy, so it does not depend on the parsed document staying alive. An "arg"
    // that is JSON null still gives a non-null pointer.
    if (auto it = j.find("arg"); it != j.end()) e.arg = std::make_shared<const Json>(*it);
    return e;
}

}  // namespace

// Splits at the last dot, so "a.b.x" gives ("a.b", 0). The suffix must be exactly one letter:
// "scale.xy" fails, and so does ".x", whose name is empty. Both outputs are written even when the
// result is false.
bool SplitChannel(const std::string& property, std::string& name, int& channel) {
    const std::size_t dot = property.rfind('.');
    if (dot == std::string::npos) {
        name = property;
        channel = -1;
        return !name.empty();
    }
    name = property.substr(0, dot);
    channel = property.size() == dot + 2 ? ChannelOf(property[dot + 1]) : -1;
    return channel >= 0 && !name.empty();
}

std::optional<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& name, std::vector<std::string>& errors) {
    if (!j.is_object()) {
        errors.push_back("a clip must be a JSON object");
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = name;
    if (auto it = j.find("length"); it != j.end()) {
        // 0 is accepted and has the same effect as leaving the length out: Finish derives it.
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0) clip.length = it->get<float>();
        else errors.push_back("\"length\" must be a number of seconds, 0 or more");
    }
    if (auto it = j.find("loop"); it != j.end()) {
        if (it->is_boolean()) clip.loop = it->get<bool>();
        else errors.push_back("\"loop\" must be true or false");
    }
    std::string error;
    if (auto it = j.find("curves"); it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (auto b = ReadBinding((*it)[i], error)) clip.curves.push_back(std::move(*b));
            else errors.push_back(fmt::format("curve {}: {}", i, error));
        }
    } else if (it != j.end()) {
        errors.push_back("\"curves\" must be an array");
    }
    if (auto it = j.find("joints"); it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            // A new track for each entry, since JointTrack::FromJson appends keys and can leave a
            // track half filled when it fails.
            JointTrack track;
            if (JointTrack::FromJson((*it)[i], track, error)) clip.joints.push_back(std::move(track));
            else errors.push_back(fmt::format("joint track {}: {}", i, error));
        }
    } else if (it != j.end()) {
        errors.push_back("\"joints\" must be an array");
    }
    if (auto it = j.find("events"); it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (auto e = ReadEvent((*it)[i], error)) clip.events.push_back(std::move(*e));
            else errors.push_back(fmt::format("event {}: {}", i, error));
        }
    } else if (it != j.end()) {
        errors.push_back("\"events\" must be an array");
    }
    clip.Finish();
    return clip;
}

void AnimationClip::Finish() {
    // The stable sort keeps events with equal times in file order, which is also the order they
    // are collected in.
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // With curves ending at 1.0 and an event at 1.5, a length left at 0 becomes 1.5. With a given
    // length of 1.0 it stays, and that event moves to 1.0 below. Clamping cannot reorder sorted
    // times, so no second sort is needed.
    if (length <= 0.0f) {
        for (const CurveBinding& b : curves) length = std::max(length, b.curve.endTime());
        for (const JointTrack& t : joints) length = std::max(length, t.endTime());
        for (const AnimationEvent& e : events) length = std::max(length, e.time);
    }
    // An event past the end fires at the end.
    for (AnimationEvent& e : events) e.time = std::min(e.time, length);
}

}  // namespace gf
