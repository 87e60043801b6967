#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace gf {
namespace {
World* g_current = nullptr;
constexpr int kMaxStartPasses = 16;
}  // namespace

World::World() { g_current = this; }

World::~World() {
    // Scene objects first (their callbacks may still reach systems), then systems.
    for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(root);
    RemoveDestroyed();
    sequences_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

// ---------------------------------------------------------------- frame

void World::Frame(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.unscaledClock += unscaledDelta;
    time_.gameClock += double(time_.deltaTime);
    ++time_.frameCount;

    dispatcher_.Drain();
    for (auto& s : systems_) s->OnFrameStart(*this);

    RunFixedSteps();
    RunStarts();
    for (std::size_t i = 0; i < ticking_.size(); ++i) {
        Component* c = ticking_[i];
        if (c && c->ticking_) c->OnUpdate();
    }
    RunDelayedCalls();
    ResumeSequences(false);
    for (std::size_t i = 0; i < ticking_.size(); ++i) {
        Component* c = ticking_[i];
        if (c && c->ticking_) c->OnLateUpdate();
    }
    RemoveDestroyed();
    ApplyPendingLoads();
    for (auto& s : systems_) s->OnRender(*this);
    ResumeSequences(true);
    for (auto& s : systems_) s->OnFrameEnd(*this);
    DropFinishedSequences();
}

void World::RunFixedSteps() {
    if (time_.timeScale <= 0.0f || time_.fixedDeltaTime <= 0.0f) return;
    fixedAccumulator_ += double(time_.deltaTime);
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= double(time_.fixedDeltaTime) - 1e-9) {
        if (steps == time_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
            break;
        }
        fixedAccumulator_ -= double(time_.fixedDeltaTime);
        ++steps;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        for (std::size_t i = 0; i < ticking_.size(); ++i) {
            Component* c = ticking_[i];
            if (c && c->ticking_) c->OnFixedUpdate();
        }
        for (auto& s : systems_) s->OnFixedStep(*this, time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::RunStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !pendingStart_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || !c->live_) continue;  // a disabled one waits for its next enable
            c->started_ = true;
            c->OnStart();
            c->ticking_ = c->live_;
        }
    }
}

void World::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < ticking_.size(); ++i) {
        Component* c = ticking_[i];
        if (c && c->live_) c->OnApplicationPause(paused);
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(raw);
    else roots_.push_back(raw);
    return raw;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    GameObject* go = NewObject(std::move(name), parent);
    RefreshActive(*go);
    return *go;
}

void World::OnParentChanged(GameObject& object, GameObject* oldParent) {
    if (!oldParent) roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    if (!object.parent_) roots_.push_back(&object);
}

void World::OnComponentAttached(Component& c) {
    c.tickSlot_ = ticking_.size();
    ticking_.push_back(&c);
    RefreshComponent(c);
}

void World::RefreshActive(GameObject& go) {
    const bool should = go.activeSelf_ && go.ParentActive() && !go.destroyed_;
    if (should == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = should;
    // Callbacks may add components or children: walk by index and over a copy.
    for (std::size_t i = 0; i < go.components_.size(); ++i) RefreshComponent(*go.components_[i]);
    const std::vector<GameObject*> children = go.children_;
    for (GameObject* child : children)
        if (child->parent_ == &go) RefreshActive(*child);
}

void World::RefreshComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.owner_->activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    const bool should = c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyed_;
    if (should && !c.live_) ActivateComponent(c);
    else if (!should && c.live_) DeactivateComponent(c);
}

void World::ActivateComponent(Component& c) {
    c.live_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
    c.ticking_ = c.live_ && c.started_;
}

void World::DeactivateComponent(Component& c) {
    c.live_ = false;
    c.ticking_ = false;
    c.OnDisable();
    if (!c.owner_->activeInHierarchy_ || c.owner_->destroyed_ || c.destroyed_) StopSequencesOf(c);
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->destroyed_ = true;
        for (GameObject* child : at->children_) stack.push_back(child);
    }
    destroyQueue_.push_back(Ref<GameObject>(object));
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    componentDestroyQueue_.push_back(Ref<Component>(component));
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        log::Warn("'{}' is kept across loads with its root '{}'", object->path(), object->root()->name);
        object = object->root();
    }
    object->keepOnLoad_ = true;
}

void World::RemoveDestroyed() {
    for (int pass = 0; pass < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++pass) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.get()) DeleteComponent(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const Ref<GameObject>& ref : objects)
            if (GameObject* go = ref.get()) DeleteObject(go);
    }
    if (removedSlots_ > 64 && removedSlots_ * 4 > ticking_.size()) {
        std::size_t out = 0;
        for (Component* c : ticking_) {
            if (!c) continue;
            c->tickSlot_ = out;
            ticking_[out++] = c;
        }
        ticking_.resize(out);
        removedSlots_ = 0;
    }
}

void World::DeleteComponent(Component& c) {
    if (c.live_) {
        c.destroyed_ = true;
        DeactivateComponent(c);
    }
    c.destroyed_ = true;
    StopSequencesOf(c);
    if (c.created_) c.OnDestroy();
    ticking_[c.tickSlot_] = nullptr;
    ++removedSlots_;
    auto& list = c.owner_->components_;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void World::DeleteObject(GameObject* object) {
    // Subtree in depth-first order.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        order.push_back(at);
        for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) stack.push_back(*it);
    }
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
            if (c.created_ && !c.destroyed_) {
                c.destroyed_ = true;
                c.OnDestroy();
            }
        }
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object));
    } else {
        roots_.erase(std::find(roots_.begin(), roots_.end(), object));
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* at = *it;
        for (const auto& c : at->components_) {
            ticking_[c->tickSlot_] = nullptr;
            ++removedSlots_;
        }
        const std::size_t slot = at->slot_;
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
        objects_.pop_back();  // deletes the object and its components
    }
}

// ---------------------------------------------------------------- queries

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        fn(*at);
        for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) stack.push_back(*it);
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::FindAllByName(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (o.name == name && (includeInactive || o.activeInHierarchy_)) out.push_back(&o);
    });
    return out;
}

GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
    auto all = FindAllByName(name, includeInactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<Component*> World::FindComponents(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : ticking_) {
        if (!c || c->destroyed_ || !c->type_ || !c->type_->IsA(type)) continue;
        if (!includeInactive && !c->owner_->activeInHierarchy_) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace gf
