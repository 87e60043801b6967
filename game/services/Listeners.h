#pragma once
// A list of callbacks that their owners add and remove by key (a component adds itself
// when enabled and removes itself when disabled). A callback may remove any listener
// while the list is told; the list is copied first, so nobody is told twice.
#include <functional>
#include <utility>
#include <vector>

namespace glassfire {

template <class... A>
class Listeners {
public:
    void Add(const void* key, std::function<void(A...)> fn) {
        Remove(key);
        entries_.push_back({key, std::move(fn)});
    }
    void Remove(const void* key) { std::erase_if(entries_, [key](const Entry& e) { return e.key == key; }); }
    void Tell(A... args) const {
        const std::vector<Entry> now = entries_;
        for (const Entry& e : now) e.fn(args...);
    }

private:
    struct Entry {
        const void* key;
        std::function<void(A...)> fn;
    };
    std::vector<Entry> entries_;
};

}  // namespace glassfire
