// Removal of destroyed objects and components at the frame's removal points: callbacks
// first (OnDisable, then OnDestroy), then memory.
#include <algorithm>
#include <span>

#include "engine/scene/World.h"

namespace gf {
namespace {

// Callbacks that keep reshaping a dying subtree get this many rounds; what they add after
// the last one is freed without callbacks.
constexpr int kMaxRetireRounds = 4;

// The queued objects' subtrees, each depth first, one after the other in queue order.
struct DyingSubtrees {
    std::vector<GameObject*> order;
    std::vector<std::size_t> ends;  // where each root's subtree ends in order

    std::span<GameObject* const> Subtree(std::size_t root) const {
        const std::size_t begin = root == 0 ? 0 : ends[root - 1];
        return std::span<GameObject* const>(order).subspan(begin, ends[root] - begin);
    }
};

void AppendSubtree(GameObject* root, DyingSubtrees& into, std::vector<GameObject*>& stack) {
    stack.assign(1, root);
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        into.order.push_back(at);
        for (auto it = at->children().rbegin(); it != at->children().rend(); ++it) stack.push_back(*it);
    }
    into.ends.push_back(into.order.size());
}

}  // namespace

void World::RemoveDestroyed() {
    for (int pass = 0; pass < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++pass) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.get()) DeleteComponent(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        DeleteObjects(objects);
    }
}

void World::DeleteComponent(Component& c) {
    if (c.live_) {
        c.destroyed_ = true;
        DeactivateComponent(c);
    }
    c.destroyed_ = true;
    StructureChanged();
    StopSequencesOf(c);
    if (c.created_) c.Call("OnDestroy", [&] { c.OnDestroy(); });
    components_.Remove(c.listSlot_);
    auto& list = c.owner_->components_;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void World::RetireObjects(std::span<GameObject* const> order) {
    StructureChanged();
    for (GameObject* at : order) {
        at->destroyed_ = true;
        at->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < at->components_.size(); ++i) {
            Component& c = *at->components_[i];
            if (c.live_) DeactivateComponent(c);
        }
    }
    for (GameObject* at : order)
        for (std::size_t i = 0; i < at->components_.size(); ++i) {
            Component& c = *at->components_[i];
            StopSequencesOf(c);
            if (!c.created_ || c.destroyed_) continue;
            c.destroyed_ = true;
            c.Call("OnDestroy", [&] { c.OnDestroy(); });
        }
}

void World::DeleteObjects(const std::vector<Ref<GameObject>>& queued) {
    // Plain pointers from here on: nothing is freed until every dying object is retired,
    // and no load runs inside these callbacks (LoadSceneNow defers while they run).
    std::vector<GameObject*> dying;
    for (const Ref<GameObject>& ref : queued) {
        GameObject* go = ref.get();
        if (!go || go->removing_) continue;
        go->removing_ = true;
        dying.push_back(go);
    }
    if (dying.empty()) return;
    const auto underDyingRoot = [](const GameObject* o) {
        for (; o; o = o->parent_)
            if (o->removing_) return true;
        return false;
    };
    // Each root's subtree is taken after the callbacks of the roots before it. OnDisable
    // and OnDestroy may add objects to a dying subtree or move some out of it: while a
    // round reshaped the hierarchy, the next one retires what the subtrees hold then.
    std::vector<GameObject*> stack;
    DyingSubtrees subtrees;
    std::vector<GameObject*> earlier;  // retired by a round before the last
    bool settled = false;
    for (int round = 0; round < kMaxRetireRounds && !settled; ++round) {
        earlier.insert(earlier.end(), subtrees.order.begin(), subtrees.order.end());
        const std::uint64_t shape = hierarchyVersion_;
        subtrees = {};
        for (std::size_t i = 0; i < dying.size(); ++i) {
            AppendSubtree(dying[i], subtrees, stack);
            RetireObjects(subtrees.Subtree(i));
        }
        settled = hierarchyVersion_ == shape;
    }
    if (!settled) earlier.insert(earlier.end(), subtrees.order.begin(), subtrees.order.end());
    // Moved out of every dying subtree by a callback: removed by the next pass.
    for (GameObject* at : earlier)
        if (!underDyingRoot(at)) destroyQueue_.push_back(Ref<GameObject>(at));
    const bool nested = std::any_of(dying.begin(), dying.end(), [&](const GameObject* go) { return underDyingRoot(go->parent_); });
    Detach(dying);
    if (!settled || nested) {  // the subtrees as they are now, each queued root a tree of its own
        subtrees = {};
        for (GameObject* root : dying) AppendSubtree(root, subtrees, stack);
    }
    for (std::size_t i = 0; i < dying.size(); ++i) FreeObjects(subtrees.Subtree(i));
}

void World::Detach(const std::vector<GameObject*>& dying) {
    // One sweep per list rather than one erase per object: unloading a large scene stays linear.
    std::vector<GameObject*> parents;
    bool anyRoot = false;
    for (GameObject* go : dying) {
        if (go->parent_) parents.push_back(go->parent_);
        else anyRoot = true;
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    const auto removing = [](const GameObject* o) { return o->removing_; };
    for (GameObject* parent : parents) std::erase_if(parent->children_, removing);
    if (anyRoot) std::erase_if(roots_, removing);
    for (GameObject* go : dying) go->parent_ = nullptr;
    StructureChanged();
}

void World::FreeObjects(std::span<GameObject* const> subtree) {
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* at = *it;
        for (const auto& c : at->components_) components_.Remove(c->listSlot_);
        const std::size_t slot = at->slot_;
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
        objects_.pop_back();  // deletes the object and its components
    }
}

}  // namespace gf
