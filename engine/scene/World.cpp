/*
 * Owns the objects and systems of a scene, drives each frame through a fixed order of phases, and
 * keeps the live, started and ticking flags of components in step with their objects. An activity
 * change runs from RefreshActive down the tree to RefreshComponent, which makes the lifecycle
 * calls; a first start is queued for RunStarts. Callbacks may create or destroy things in the
 * middle of a walk, so Destroy only queues its target, and the lists are compacted at the end of
 * Frame.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace gf {
namespace {
// Every live world, the newest last: a test's inner world may end before its outer one.
std::vector<World*> g_worlds;
// Bounds the passes of one RunStarts call, so components that keep creating others from OnStart
// cannot hang the frame; the rest stay queued.
constexpr int kMaxStartPasses = 16;
}  // namespace

// Numbers are unique across the process, not per world; the atomic counter keeps concurrent
// callers from getting the same one.
std::size_t detail::NewSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::World() { g_worlds.push_back(this); }

World::~World() {
    // Scene objects first (their callbacks may still reach systems), then systems.
    CallingComponents calling(*this);
    for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(root);
    // Destroy has only queued the roots, so the removal must run here, while the systems still
    // exist.
    RemoveDestroyed();
    sequences_.clear();
    // Systems go in the reverse order of their making, as members do: a later one may use
    // an earlier one as it goes (the UI painter leaves the overlay list).
    while (!systems_.empty()) {
        // Held in a local so that its slot is already null when the destructor runs at the end of
        // the loop body.
        std::unique_ptr<System> last = std::move(systems_.back());
        systems_.pop_back();
        std::replace(systemsBySlot_.begin(), systemsBySlot_.end(), last.get(), static_cast<System*>(nullptr));
    }
    std::erase(g_worlds, this);
}

World* World::Current() { return g_worlds.empty() ? nullptr : g_worlds.back(); }

std::span<World* const> World::All() { return g_worlds; }

// ---------------------------------------------------------------- frame

void World::Frame(float unscaledDelta) {
    CallingComponents calling(*this);
    // A negative delta or NaN becomes 0, so this step cannot move the unscaled clock backwards.
    unscaledDelta = std::max(0.0f, unscaledDelta);
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.unscaledClock += unscaledDelta;
    time_.gameClock += double(time_.deltaTime);
    ++time_.frameCount;

    dispatcher_.Drain();
    EachSystem([&](System& s) { s.OnFrameStart(*this); });

    RunFixedSteps();
    // Comes after physics and before the updates: a component started here gets its first OnUpdate
    // in this same frame, but no OnFixedUpdate before the next one.
    RunStarts();
    TickList(Tick::Update).ForEach([](Component& c) { c.OnUpdate(); }, [](Component& c) { c.ReportException("OnUpdate"); });
    RunDelayedCalls();
    ResumeSequences(false);
    TickList(Tick::Late).ForEach([](Component& c) { c.OnLateUpdate(); }, [](Component& c) { c.ReportException("OnLateUpdate"); });
    RemoveDestroyed();
    ApplyPendingLoads();
    EachSystem([&](System& s) { s.OnRender(*this); });
    ResumeSequences(true);
    // What the end-of-frame sequences destroyed must not tick into the next frame.
    RemoveDestroyed();
    EachSystem([&](System& s) { s.OnFrameEnd(*this); });
    DropFinishedSequences();
    CompactLists();  // the one point where no walk is in progress
}

void World::RunFixedSteps() {
    // At time scale 0 the accumulator is left alone, so a partial tick carries on when time runs
    // again.
    if (time_.timeScale <= 0.0f || time_.fixedDeltaTime <= 0.0f) return;
    // Frame time becomes whole ticks and the remainder is carried over: with ticks of 0.02 s, a
    // frame of 0.05 s runs two and leaves 0.01, so the next such frame runs three.
    fixedAccumulator_ += double(time_.deltaTime);
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    // The tolerance keeps a rounding error from delaying a due tick by a frame; the accumulator
    // may end slightly below zero.
    while (fixedAccumulator_ >= double(time_.fixedDeltaTime) - 1e-9) {
        // With 8 steps of 0.02 s, a frame of 0.5 s simulates 0.16 s and drops 0.34. The game clock
        // has still advanced by the full 0.5.
        if (steps == time_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
            break;
        }
        fixedAccumulator_ -= double(time_.fixedDeltaTime);
        ++steps;
        time_.inFixedStep = true;
        // Callbacks inside a tick read the tick length as deltaTime; the frame's own value is put
        // back after each tick for the later phases.
        time_.deltaTime = time_.fixedDeltaTime;
        TickList(Tick::Fixed).ForEach([](Component& c) { c.OnFixedUpdate(); }, [](Component& c) { c.ReportException("OnFixedUpdate"); });
        EachSystem([&](System& s) { s.OnFixedStep(*this, time_.fixedDeltaTime); });
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::RunStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !pendingStart_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        // OnStart may queue further components, which could reallocate the vector being walked.
        // They land in the emptied queue and start in the next pass.
        batch.swap(pendingStart_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || !c->live_) continue;  // a disabled one waits for its next enable
            // Set before the call, so that disabling and enabling the component inside OnStart
            // does not queue a second start.
            c->started_ = true;
            c->Call("OnStart", [c] { c->OnStart(); });
            // Reads live_ again, because OnStart may have disabled the component.
            SetTicking(*c, c->live_);
        }
    }
}

void World::SetTicking(Component& c, bool ticking) {
    // Makes repeated calls harmless: a component is never added to a list twice or removed by a
    // slot it no longer holds.
    if (c.ticking_ == ticking) return;
    c.ticking_ = ticking;
    for (std::size_t i = 0; i < tickLists_.size(); ++i) {
        if (c.unusedTicks_ & (1u << i)) continue;
        if (ticking) c.tickSlots_[i] = tickLists_[i].Add(&c);
        else tickLists_[i].Remove(c.tickSlots_[i]);
    }
}

// Takes a component out of one tick list. Once the bit is set SetTicking skips that list, so the
// entry has to be removed here if the component is ticking now.
void World::DropTick(Component& c, Tick tick) {
    const unsigned bit = 1u << unsigned(tick);
    if (c.unusedTicks_ & bit) return;
    c.unusedTicks_ = std::uint8_t(c.unusedTicks_ | bit);
    if (c.ticking_) TickList(tick).Remove(c.tickSlots_[std::size_t(tick)]);
}

// Compacting moves entries, so each component is told its new slot; with an old one, a later
// Remove would hit another component's entry.
void World::CompactLists() {
    components_.Compact([](Component& c, std::size_t slot) { c.listSlot_ = slot; });
    for (std::size_t i = 0; i < tickLists_.size(); ++i)
        tickLists_[i].Compact([i](Component& c, std::size_t slot) { c.tickSlots_[i] = slot; });
}

void World::SendApplicationPause(bool paused) {
    CallingComponents calling(*this);
    components_.ForEach([paused](Component& c) { if (c.live_) c.OnApplicationPause(paused); },
                        [](Component& c) { c.ReportException("OnApplicationPause"); });
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    // The index the object is about to get, so it must be read before push_back.
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    raw->parent_ = parent;
    ++hierarchyVersion_;
    if (parent) parent->children_.push_back(raw);
    else roots_.push_back(raw);
    StructureChanged();
    return raw;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    GameObject* go = NewObject(std::move(name), parent);
    RefreshActive(*go);
    return *go;
}

// Expects parent_ to hold the new parent already. Only roots_ is adjusted here: a move between two
// parents leaves it alone, and an object that becomes a root goes to the end.
void World::OnParentChanged(GameObject& object, GameObject* oldParent) {
    if (!oldParent) roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    if (!object.parent_) roots_.push_back(&object);
    ++hierarchyVersion_;
    StructureChanged();
}

void World::OnComponentAttached(Component& c) {
    c.listSlot_ = components_.Add(&c);
    StructureChanged();
    RefreshComponent(c);
}

void World::RefreshActive(GameObject& go) {
    const bool should = go.activeSelf_ && go.ParentActive() && !go.destroyed_;
    // Children depend on this object only through the flag, so an unchanged flag ends the walk for
    // the whole subtree.
    if (should == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = should;
    StructureChanged();
    // Callbacks may add components or children: walk by index and over a copy.
    for (std::size_t i = 0; i < go.components_.size(); ++i) RefreshComponent(*go.components_[i]);
    const std::vector<GameObject*> children = go.children_;
    // A child that a callback has moved to another parent is skipped.
    for (GameObject* child : children)
        if (child->parent_ == &go) RefreshActive(*child);
}

void World::RefreshComponent(Component& c) {
    if (c.destroyed_) return;
    // OnCreate runs once, when the object first becomes active, even if the component itself is
    // disabled.
    if (c.owner_->activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        c.Call("OnCreate", [&] { c.OnCreate(); });
    }
    // Evaluated after OnCreate, which may have changed the enabled or active state.
    const bool should = c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyed_;
    if (should && !c.live_) ActivateComponent(c);
    else if (!should && c.live_) DeactivateComponent(c);
    // Also when only the component was disabled before: its sequences ran on until now.
    if (!c.owner_->activeInHierarchy_) StopSequencesOf(c);
}

void World::ActivateComponent(Component& c) {
    // Set before OnEnable, so a nested refresh from the callback does not enable the component
    // again.
    c.live_ = true;
    StructureChanged();
    c.Call("OnEnable", [&] { c.OnEnable(); });
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
    // A component that has not started yet does not tick; RunStarts turns its ticking on after
    // OnStart.
    SetTicking(c, c.live_ && c.started_);
}

void World::DeactivateComponent(Component& c) {
    c.live_ = false;
    StructureChanged();
    SetTicking(c, false);
    c.Call("OnDisable", [&] { c.OnDisable(); });
}

// Marks the whole subtree at once but queues only its top object. The mark makes a second call on
// any object in it do nothing.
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

// Does not set destroyed_, so unlike an object a component can enter the queue more than once.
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

// ---------------------------------------------------------------- queries

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    // Visits depth first in hierarchy order. Pushing in reverse makes the first sibling pop first:
    // root A with children B and C, then root D, gives A, B, C, D. Children are read after fn, so
    // those it adds to the current object are visited too; fn must not free objects still on the
    // stack.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        fn(*at);
        for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) stack.push_back(*it);
    }
}

// Searches in the order of objects_, not in hierarchy order as FindByName does.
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

// Matches by IsA and checks the activity of the object, not enabled_, so disabled components on
// active objects are included.
std::vector<Component*> World::FindComponents(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    components_.Scan([&](Component& c) {
        if (c.destroyed_ || !c.type_ || !c.type_->IsA(type)) return true;
        if (includeInactive || c.owner_->activeInHierarchy_) out.push_back(&c);
        return true;
    });
    return out;
}

}  // namespace gf
