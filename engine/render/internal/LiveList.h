#pragma once
// The live (enabled, active) instances of a render component type, so the renderer walks
// a short list instead of every component. Components add themselves in OnEnable and
// leave in OnDisable (the world calls OnDisable before destroying them too).
#include <algorithm>
#include <vector>

namespace gf {

template <class T>
class LiveList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) {
        auto& items = Items();
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return;
        *it = items.back();
        items.pop_back();
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace gf
