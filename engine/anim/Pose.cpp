#include "engine/anim/Pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace gf {
namespace {

constexpr float kFull = 0.9999f;

// The scene's angle turned by whole turns to lie within half a turn of the animated one,
// so a blend never swings the long way round.
float NearestTurn(float sceneDegrees, float animatedDegrees) {
    return sceneDegrees + 360.0f * std::round((animatedDegrees - sceneDegrees) / 360.0f);
}

}  // namespace

void Pose::Clear(std::size_t slots) {
    value.assign(slots, 0.0f);
    coverage.assign(slots, 0.0f);
}

void Pose::AddClip(const AnimationClip& clip, const std::vector<int>& slots, float seconds, float weight) {
    if (weight <= 0.0f) return;
    for (std::size_t i = 0; i < clip.curves.size() && i < slots.size(); ++i) {
        const int slot = slots[i];
        if (slot < 0 || std::size_t(slot) >= value.size()) continue;
        value[std::size_t(slot)] += weight * clip.curves[i].curve.Evaluate(seconds);
        coverage[std::size_t(slot)] += weight;
    }
}

void Pose::Overlay(const Pose& layer, float weight) {
    // final = (1 - c) * scene + v; laying (vL, cL) over it with weight w gives
    // (1 - w cL) * final + w vL, which keeps the same form.
    for (std::size_t s = 0; s < value.size() && s < layer.value.size(); ++s) {
        const float wc = weight * layer.coverage[s];
        if (wc <= 0.0f) continue;
        value[s] = (1.0f - wc) * value[s] + weight * layer.value[s];
        coverage[s] = 1.0f - (1.0f - wc) * (1.0f - coverage[s]);
    }
}

const std::vector<int>& PoseTargets::SlotsOf(const AnimationClip& clip) {
    auto it = slotsByClip_.find(&clip);
    if (it != slotsByClip_.end()) return it->second;
    std::vector<int> slots;
    slots.reserve(clip.curves.size());
    for (const CurveBinding& b : clip.curves) {
        std::string error;
        const int slot = root_ ? SlotFor(b, error) : -1;
        if (slot < 0 && root_)
            log::Error("animation '{}' on '{}': {}; that curve is skipped", clip.name, root_->path(), error);
        slots.push_back(slot);
    }
    return slotsByClip_.emplace(&clip, std::move(slots)).first->second;
}

int PoseTargets::SlotFor(const CurveBinding& b, std::string& error) {
    GameObject* object = root_->Find(b.path);
    if (!object) {
        error = "no object '" + b.path + "'";
        return -1;
    }
    std::optional<AnimatedProperty> property = AnimatedProperty::Resolve(*object, b.component, b.property, error);
    if (!property) return -1;
    const int channel = b.channel < 0 ? 0 : b.channel;
    if ((b.channel < 0 && property->channels() > 1) || channel >= property->channels()) {
        error = b.component + "." + b.property + " has " + std::to_string(property->channels()) +
                " numbers: name one with .x .y .z .w (or .r .g .b .a)";
        return -1;
    }
    for (const Target& t : targets_)
        if (t.property.SameAs(*property)) return t.firstSlot + channel;
    const int first = int(slotTarget_.size());
    targets_.push_back(Target{*property, first});
    slotTarget_.insert(slotTarget_.end(), std::size_t(property->channels()), int(targets_.size() - 1));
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
        if (!touched || !t.property.alive()) continue;
        AnimatedProperty::Values out{0, 0, 0, 0};
        const AnimatedProperty::Values scene = full ? out : t.property.Read();
        for (int i = 0; i < n; ++i) {
            const std::size_t s = first + std::size_t(i);
            const float c = std::min(pose.coverage[s], 1.0f);
            if (c >= kFull) {
                out[std::size_t(i)] = pose.value[s] / pose.coverage[s];
                continue;
            }
            float base = scene[std::size_t(i)];
            if (t.property.isAngle() && c > 0.0f) base = NearestTurn(base, pose.value[s] / c);
            out[std::size_t(i)] = (1.0f - c) * base + pose.value[s];
        }
        t.property.Write(out);
    }
}

}  // namespace gf
