#pragma once
// The live (enabled, active) instances of a component type in one world (cameras, lights,
// renderers, audio sources, canvases), so a system walks a short list instead of every
// component.
// Each world holds its own list, as a system without frame hooks: two worlds in one
// process never see each other's.
// Components add themselves in OnEnable and leave in OnDisable (the world calls OnDisable
// before destroying them too). The list keeps no order: see Component::CreatedBefore.
#include <algorithm>
#include <span>
#include <vector>

#include "engine/scene/World.h"

namespace gf {

template <class T>
class LiveList : public System {
public:
    static std::span<T* const> In(const World& world) {
        const LiveList* list = world.template GetSystem<LiveList>();
        return list ? std::span<T* const>(list->items_) : std::span<T* const>();
    }
    static void Add(T& item) {
        World& world = item.world();
        LiveList* list = world.template GetSystem<LiveList>();
        if (!list) list = &world.template AddSystem<LiveList>();
        if (std::find(list->items_.begin(), list->items_.end(), &item) == list->items_.end()) list->items_.push_back(&item);
    }
    static void Remove(T& item) {
        LiveList* list = item.world().template GetSystem<LiveList>();
        if (!list) return;
        auto it = std::find(list->items_.begin(), list->items_.end(), &item);
        if (it == list->items_.end()) return;
        *it = list->items_.back();
        list->items_.pop_back();
    }

private:
    std::vector<T*> items_;
};

}  // namespace gf
