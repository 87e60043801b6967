#pragma once
// Blending clips into one pose and writing it to the objects under an animated object.
//
// Each animated number (one channel of one property) has a slot. A pose holds, per slot,
// a value v and a coverage c: the final number is (1 - c) * what the scene has + v, so a
// clip at full weight replaces the scene's value and a half-faded one mixes with it.
// A joint's rotation takes four slots (a quaternion): its weighted sum is kept on one
// hemisphere and normalised when written, so blends and cross-fades turn the short way.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/anim/internal/AnimatedProperty.h"
#include "engine/anim/Clip.h"

namespace gf {

struct Pose {
    std::vector<float> value;
    std::vector<float> coverage;
    const std::vector<char>* quaternionStarts = nullptr;  // by slot: 1 where a quaternion begins

    void Clear(std::size_t slots, const std::vector<char>* quaternions = nullptr);
    // Adds a clip sampled at seconds of clip time with the given weight (within one layer).
    // slots: one per curve, then three per joint track (translation, rotation, scale; -1 for none).
    void AddClip(const AnimationClip& clip, const std::vector<int>& slots, float seconds, float weight);
    // Lays a layer over this pose with the layer's weight (override blending).
    void Overlay(const Pose& layer, float weight);
};

class PoseTargets {
public:
    explicit PoseTargets(GameObject& root) : root_(&root) {}

    // Slot of each curve of the clip, then the first slots of each joint track's translation,
    // rotation and scale; -1 where the property cannot be found (logged once per clip).
    const std::vector<int>& SlotsOf(const AnimationClip& clip);
    std::size_t slotCount() const { return slotTarget_.size(); }
    const std::vector<char>& quaternionStarts() const { return quaternionStart_; }
    // Writes every property that the pose covers.
    void Apply(const Pose& pose) const;

private:
    struct Target {
        AnimatedProperty property;
        int firstSlot = 0;
    };
    int SlotFor(const std::string& path, const std::string& component, const std::string& property, int channel,
                std::string& error);

    Ref<GameObject> root_;
    std::vector<Target> targets_;
    std::vector<int> slotTarget_;  // slot → index in targets_
    std::vector<char> quaternionStart_;
    std::unordered_map<const AnimationClip*, std::vector<int>> slotsByClip_;
};

}  // namespace gf
