/*
 * Blends sampled clips into weighted sums, one per slot, and writes the result to scene objects.
 * SlotsOf resolves a clip's curves and joint tracks to slot numbers and registers their targets;
 * AddClip sums samples into a pose through that list, Overlay lays one pose over another, and
 * Apply mixes the sums with the scene. Slots must be resolved before Clear sizes the pose, since
 * AddClip skips a slot beyond the pose's end.
 */
#include "engine/anim/internal/Pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"

namespace gf {
namespace {

// Coverage from here up counts as complete. Float weights that should add up to 1 can land
// slightly below it, and the scene would otherwise leak into the result.
constexpr float kFull = 0.9999f;

// The scene's angle turned by whole turns to lie within half a turn of the animated one,
// so a blend never swings the long way round.
float NearestTurn(float sceneDegrees, float animatedDegrees) {
    // Scene 350 and animated 10: -340 / 360 rounds to -1, giving -10, so a half blend passes
    // through 0 instead of 180.
    return sceneDegrees + 360.0f * std::round((animatedDegrees - sceneDegrees) / 360.0f);
}

// Adds weight × q at the four slots from `at`, on the hemisphere of what is there already.
void AddQuaternion(std::vector<float>& value, std::size_t at, glm::quat q, float weight) {
    // The slots start at zero, so the first quaternion gives a dot of 0 and goes in unflipped; it
    // sets the hemisphere for those that follow.
    const float dot = value[at] * q.x + value[at + 1] * q.y + value[at + 2] * q.z + value[at + 3] * q.w;
    if (dot < 0.0f) q = -q;
    value[at] += weight * q.x;
    value[at + 1] += weight * q.y;
    value[at + 2] += weight * q.z;
    value[at + 3] += weight * q.w;
}

bool IsQuaternionStart(const std::vector<char>* starts, std::size_t slot) {
    return starts && slot < starts->size() && (*starts)[slot];
}

}  // namespace

void Pose::Clear(std::size_t slots, const std::vector<char>* quaternions) {
    // Zero coverage means the scene's value stands. The quaternion table is kept by pointer, so it
    // must outlive the pose's use of it.
    value.assign(slots, 0.0f);
    coverage.assign(slots, 0.0f);
    quaternionStarts = quaternions;
}

void Pose::AddClip(const AnimationClip& clip, const std::vector<int>& slots, float seconds, float weight) {
    if (weight <= 0.0f) return;
    for (std::size_t i = 0; i < clip.curves.size() && i < slots.size(); ++i) {
        const int slot = slots[i];
        // A slot of -1 had no property when it was resolved; the curve is passed over without
        // disturbing the others.
        if (slot < 0 || std::size_t(slot) >= value.size()) continue;
        value[std::size_t(slot)] += weight * clip.curves[i].curve.Evaluate(seconds);
        // The value stays a weighted sum, not an average: 10 at weight 0.25 and 20 at 0.75 give
        // value 17.5 with coverage 1.
        coverage[std::size_t(slot)] += weight;
    }
    // Joint entries follow the curves in threes. With 2 curves, joint 1 owns entries 5, 6 and 7,
    // for translation, rotation and scale.
    const std::size_t jointSlots = clip.curves.size();
    for (std::size_t j = 0; j < clip.joints.size() && jointSlots + 3 * j + 2 < slots.size(); ++j) {
        const JointTrack& track = clip.joints[j];
        const int* at = &slots[jointSlots + 3 * j];
        auto add3 = [&](int slot, glm::vec3 v) {
            // All three numbers must fit, so a vector is never added in part.
            if (slot < 0 || std::size_t(slot) + 3 > value.size()) return;
            for (int c = 0; c < 3; ++c) {
                value[std::size_t(slot + c)] += weight * v[c];
                coverage[std::size_t(slot + c)] += weight;
            }
        };
        if (!track.translation.empty()) add3(at[0], track.translation.Sample(seconds));
        if (!track.scale.empty()) add3(at[2], track.scale.Sample(seconds));
        if (!track.rotation.empty() && at[1] >= 0 && std::size_t(at[1]) + 4 <= value.size()) {
            // Rotation is added as a unit of four, because the sign has to be chosen for the whole
            // quaternion before any component is summed.
            AddQuaternion(value, std::size_t(at[1]), track.rotation.Sample(seconds), weight);
            for (int c = 0; c < 4; ++c) coverage[std::size_t(at[1] + c)] += weight;
        }
    }
}

void Pose::Overlay(const Pose& layer, float weight) {
    // final = (1 - c) * scene + v; laying (vL, cL) over it with weight w gives
    // (1 - w cL) * final + w vL, which keeps the same form.
    const std::size_t n = std::min(value.size(), layer.value.size());
    // With value 2 and coverage 0.5, a layer of value 4 and coverage 1 at weight 0.5 gives wc 0.5,
    // value 0.5 * 2 + 0.5 * 4 = 3 and coverage 1 - 0.5 * 0.5 = 0.75.
    auto mix = [&](std::size_t s, float sign) {
        const float wc = weight * layer.coverage[s];
        // A slot the layer does not cover keeps what lies beneath it.
        if (wc <= 0.0f) return;
        value[s] = (1.0f - wc) * value[s] + weight * sign * layer.value[s];
        coverage[s] = 1.0f - (1.0f - wc) * (1.0f - coverage[s]);
    };
    for (std::size_t s = 0; s < n; ++s) {
        if (!IsQuaternionStart(quaternionStarts, s) || s + 4 > n) {
            mix(s, 1.0f);
            continue;
        }
        // A quaternion from the other hemisphere is the same rotation negated.
        float dot = 0.0f;
        // The dot is taken over all four slots before mix changes the first of them; the sign
        // would otherwise depend on half-blended numbers.
        for (std::size_t c = 0; c < 4; ++c) dot += value[s + c] * layer.value[s + c];
        for (std::size_t c = 0; c < 4; ++c) mix(s + c, dot < 0.0f ? -1.0f : 1.0f);
        // Three here and one from the loop step past the quaternion's four slots.
        s += 3;
    }
}

const std::vector<int>& PoseTargets::SlotsOf(const AnimationClip& clip) {
    // The list is cached by the clip's address, so it holds only while the clip stays there with
    // the same curves and joints.
    auto it = slotsByClip_.find(&clip);
    if (it != slotsByClip_.end()) return it->second;
    std::vector<int> slots;
    slots.reserve(clip.curves.size() + 3 * clip.joints.size());
    for (const CurveBinding& b : clip.curves) {
        std::string error;
        const int slot = root_ ? SlotFor(b.path, b.component, b.property, b.channel, error) : -1;
        if (slot < 0 && root_)
            log::Error("animation '{}' on '{}': {}; that curve is skipped", clip.name, root_->path(), error);
        // Failures are stored too: entry i must belong to curve i, and the joint entries are found
        // by counting from the curves' end.
        slots.push_back(slot);
    }
    for (const JointTrack& track : clip.joints) {
        const std::pair<bool, const char*> parts[] = {
            {!track.translation.empty(), "position"}, {!track.rotation.empty(), "localRotation"}, {!track.scale.empty(), "scale"}};
        for (const auto& [keyed, property] : parts) {
            std::string error;
            // A part without keys gets -1 and no error, which keeps the stride of three that
            // AddClip relies on.
            const int slot = keyed && root_ ? SlotFor(track.path, "Transform", property, 0, error) : -1;
            if (keyed && slot < 0 && root_)
                log::Error("animation '{}' on '{}': {}; that joint track is skipped", clip.name, root_->path(), error);
            slots.push_back(slot);
        }
    }
    // References to elements of an unordered_map survive later insertions, so lists handed out
    // earlier stay valid.
    return slotsByClip_.emplace(&clip, std::move(slots)).first->second;
}

int PoseTargets::SlotFor(const std::string& path, const std::string& component, const std::string& name, int channelSuffix,
                         std::string& error) {
    GameObject* object = root_->Find(path);
    if (!object) {
        error = "no object '" + path + "'";
        return -1;
    }
    std::optional<AnimatedProperty> property = AnimatedProperty::Resolve(*object, component, name, error);
    if (!property) return -1;
    // Joint tracks name the whole vector (channel 0 and the ones after it).
    const bool whole = property->channels() > 1 && component == "Transform" && channelSuffix == 0 &&
                       (name == "localRotation" || name == "position" || name == "scale");
    // A negative suffix means that no channel was named. That is accepted for a property with a
    // single number; a vector needs a suffix below its channel count unless it is one of the whole
    // transform parts.
    const int channel = channelSuffix < 0 ? 0 : channelSuffix;
    if (!whole && ((channelSuffix < 0 && property->channels() > 1) || channel >= property->channels())) {
        error = component + "." + name + " has " + std::to_string(property->channels()) +
                " numbers: name one with .x .y .z .w (or .r .g .b .a)";
        return -1;
    }
    // Clips that animate the same property share its slots, which is what lets their weights meet
    // and blend.
    for (const Target& t : targets_)
        if (t.property.SameAs(*property)) return t.firstSlot + channel;
    // New slots go at the end, so numbers already cached in slotsByClip_ stay correct. A
    // three-channel position followed by a localRotation takes slots 0 to 2 and 3 to 6, with the
    // quaternion mark at 3.
    const int first = int(slotTarget_.size());
    targets_.push_back(Target{*property, first});
    slotTarget_.insert(slotTarget_.end(), std::size_t(property->channels()), int(targets_.size() - 1));
    quaternionStart_.resize(slotTarget_.size(), 0);
    if (property->isQuaternion()) quaternionStart_[std::size_t(first)] = 1;
    return first + channel;
}

void PoseTargets::Apply(const Pose& pose) const {
    for (const Target& t : targets_) {
        const std::size_t first = std::size_t(t.firstSlot);
        const int n = t.property.channels();
        bool touched = false, full = true;
        for (int i = 0; i < n && first + std::size_t(i) < pose.coverage.size(); ++i) {
            const float c = pose.coverage[first + std::size_t(i)];
            touched = touched || c > 0.0f;
            full = full && c >= kFull;
        }
        // One covered channel is enough to write the property; its uncovered channels are written
        // back with the scene's value.
        if (!touched || !t.property.alive()) continue;
        AnimatedProperty::Values out{0, 0, 0, 0};
        // The scene is read only when some of it will show through.
        AnimatedProperty::Values scene = full ? out : t.property.Read();
        if (t.property.isQuaternion() && !full) {
            // The scene's rotation on the pose's hemisphere, so the mix turns the short way.
            float dot = 0.0f;
            for (std::size_t i = 0; i < 4; ++i) dot += scene[i] * pose.value[first + i];
            if (dot < 0.0f)
                for (float& c : scene) c = -c;
        }
        for (int i = 0; i < n; ++i) {
            const std::size_t s = first + std::size_t(i);
            const float c = std::min(pose.coverage[s], 1.0f);
            if (c >= kFull) {
                // Dividing by the coverage averages clips whose weights exceed 1 together: 10 and
                // 20, both at weight 1, sum to 30 over 2 and give 15.
                out[std::size_t(i)] = pose.value[s] / pose.coverage[s];
                continue;
            }
            float base = scene[std::size_t(i)];
            // The sum is divided by its coverage to get the animated angle itself, which is what
            // the scene's angle has to be near.
            if (t.property.isAngle() && c > 0.0f) base = NearestTurn(base, pose.value[s] / c);
            // The sum already carries its weight, so only the scene is scaled: scene 8 and a clip
            // value of 4 at coverage 0.25 give 0.75 * 8 + 1 = 7.
            out[std::size_t(i)] = (1.0f - c) * base + pose.value[s];
        }
        t.property.Write(out);
    }
}

}  // namespace gf
