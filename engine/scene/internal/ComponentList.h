#pragma once
// An ordered list of components that the world walks while callbacks may add and remove
// entries. Removing leaves a hole, so a walk in progress neither skips nor repeats anyone;
// entries added during a walk are visited by it. Holes are squeezed out only between walks.
#include <cstddef>
#include <vector>

namespace gf {

class Component;

class ComponentList {
public:
    // Returns the slot to hand back to Remove.
    std::size_t Add(Component* component) {
        items_.push_back(component);
        return items_.size() - 1;
    }
    void Remove(std::size_t slot) {
        items_[slot] = nullptr;
        ++holes_;
    }

    template <class Fn>
    void ForEach(Fn&& fn) const {
        // By index, in rounds: what fn adds during one round is walked by the next.
        for (std::size_t i = 0, end; i < (end = items_.size());)
            for (; i < end; ++i)
                if (Component* c = items_[i]) fn(*c);
    }

    // Squeezes out the holes once they are worth it; moved(component, newSlot) updates
    // the slot each component keeps. Never call it during a walk.
    template <class Moved>
    void Compact(Moved&& moved) {
        if (holes_ < 64 || holes_ * 4 < items_.size()) return;
        std::size_t out = 0;
        for (Component* c : items_) {
            if (!c) continue;
            moved(*c, out);
            items_[out++] = c;
        }
        items_.resize(out);
        holes_ = 0;
    }

    // Holes read as nullptr.
    const std::vector<Component*>& items() const { return items_; }

private:
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace gf
