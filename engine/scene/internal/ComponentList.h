#pragma once
// An ordered list of components that the world walks while callbacks may add and remove
// entries. Removing leaves a hole, so a walk in progress neither skips nor repeats anyone;
// entries added during a walk are visited by it. Holes are squeezed out only between walks.
//
// The tick walks are the engine's hottest loop, so they test nothing per entry: a hole
// holds an inert component (destroyed, never live, with empty ticks) rather than nullptr,
// and what is added during a walk waits beside the list until the walk reaches its end,
// so the walk keeps the list's storage in a register instead of reloading it after every
// call.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace gf {

class ComponentList {
public:
    ComponentList() { hole_.destroyed_ = true; }
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    // Returns the slot to hand back to Remove.
    std::size_t Add(Component* component) {
        if (walks_ > 0) {
            added_.push_back(component);
            return items_.size() + added_.size() - 1;
        }
        items_.push_back(component);
        return items_.size() - 1;
    }
    void Remove(std::size_t slot) {
        Entry(slot) = &hole_;
        ++holes_;
    }

    // Calls fn on every entry. When fn throws, failed(entry) runs in the handler and the
    // walk goes on after that entry. The try block stands outside the loop, so the loop
    // keeps nothing alive for a handler.
    template <class Fn, class Failed>
    void ForEach(Fn&& fn, Failed&& failed) {
        Walking walking(*this);
        for (std::size_t at = 0;;) {
            try {
                WalkFrom(at, fn);
                return;
            } catch (...) {
                failed(*Entry(at));
                ++at;
            }
        }
    }

    // Squeezes out the holes once they are worth it; moved(component, newSlot) updates
    // the slot each component keeps. Never call it during a walk.
    template <class Moved>
    void Compact(Moved&& moved) {
        if (walks_ > 0 || holes_ < 64 || holes_ * 4 < items_.size()) return;
        std::size_t out = 0;
        for (Component* c : items_) {
            if (c == &hole_) continue;
            moved(*c, out);
            items_[out++] = c;
        }
        items_.resize(out);
        holes_ = 0;
    }

    // Every entry in order, holes too (they read as destroyed), until keepGoing says no.
    template <class Fn>
    void Scan(Fn&& keepGoing) const {
        for (Component* c : items_)
            if (!keepGoing(*c)) return;
        for (Component* c : added_)
            if (!keepGoing(*c)) return;
    }

private:
    // In rounds: what fn adds during one round is walked by the next. `at` stays on the
    // entry being called.
    template <class Fn>
    [[gnu::always_inline]] void WalkFrom(std::size_t& at, Fn& fn) {
        for (;;) {
            Component* const* items = items_.data();  // items_ does not grow during a walk
            for (const std::size_t end = items_.size(); at < end; ++at) fn(*items[at]);
            if (added_.empty()) return;
            if (walks_ > 1) {
                // A walk inside a walk: the outer one still stands on items_.
                for (; at - items_.size() < added_.size(); ++at) fn(*Entry(at));
                return;
            }
            items_.insert(items_.end(), added_.begin(), added_.end());
            added_.clear();
        }
    }
    Component*& Entry(std::size_t slot) { return slot < items_.size() ? items_[slot] : added_[slot - items_.size()]; }

    class Hole final : public Component {
    protected:
        void OnUpdate() override {}
        void OnLateUpdate() override {}
        void OnFixedUpdate() override {}
    };
    struct Walking {
        explicit Walking(ComponentList& list) : list(list) { ++list.walks_; }
        ~Walking() { --list.walks_; }
        ComponentList& list;
    };

    std::vector<Component*> items_;
    std::vector<Component*> added_;  // during a walk
    std::size_t holes_ = 0;
    int walks_ = 0;
    Hole hole_;
};

}  // namespace gf
