#pragma once
// The running game: objects, components, clocks, sequences, delayed calls, scenes and
// engine systems. One frame runs in the order written at the top of Component.h.
#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/JsonFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/internal/ComponentList.h"
#include "engine/scene/internal/ParsedSceneFiles.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/System.h"
#include "engine/scene/Time.h"

namespace gf {

namespace detail {
// Each system type's index in a world's table of systems, handed out on first use; the
// same in every world. GetSystem is then one load, not a hash of the type's name, and
// inline, since rays and other per-call paths look their system up each time.
std::size_t NewSystemSlot();
template <class T>
inline std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
}
}  // namespace detail

// A background scene load: progress 0 to 1 and a done flag. A failed load is done too
// (so that waiting sequences go on), with failed set and progress below 1.
struct AsyncOperation {
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
    bool switched = false;  // the scene was replaced (failed then means errors in its objects)
};

struct SceneLoadResult {
    bool ok = false;
    std::vector<std::string> errors;
    bool switched = false;  // the old scene was unloaded and the new one's objects added
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world components and the driver talk to: the newest one still alive.
    static World* Current();
    // Every world alive, oldest first (run-wide assets such as the mixer reach them all).
    static std::span<World* const> All();

    // ---- frame ----
    // Runs one frame of unscaledDelta real seconds.
    void Frame(float unscaledDelta);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // Application sent to the background (true) or back (false).
    void SendApplicationPause(bool paused);

    // Every call into a component from outside the frame's own walks (triggers, pointer
    // events, channel responses) goes through here: an exception is logged
    // with the component, its object path and the callback, and the caller goes on.
    template <class Fn>
    static void Notify(Component& target, const char* callback, Fn&& fn) {
        target.Call(callback, std::forward<Fn>(fn));
    }

    // ---- systems ----
    template <class T, class... A>
    T& AddSystem(A&&... args);
    template <class T>
    T* GetSystem() const;

    // ---- objects ----
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks for removal at the end of this frame (children too). Still found until then.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Copies a template or a live object into the scene; references inside point into the copy.
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
    // Reads a template file's JSON (cached); nullptr with a logged error when missing.
    const Json* TemplateJson(const std::string& name);

    // ---- queries ----
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    // By name anywhere (active objects only), or by path "A/B/C" from the roots (any state).
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    std::vector<GameObject*> FindAllByName(std::string_view name, bool includeInactive = false) const;
    GameObject* FindByPath(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<Component*> FindComponents(const TypeInfo& type, bool includeInactive = false) const;
    // Every object, depth first from the roots.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    // Changes whenever an object is created, removed, moved in the hierarchy or among its
    // siblings, or changes its active-in-hierarchy, and whenever a component is added,
    // removed, or becomes live or stops being live. Caches of the scene's shape compare it.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // ---- scenes ----
    void SetBuildList(std::vector<std::string> sceneFiles);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneCount() const { return int(buildList_.size()); }
    // Loads at the end of this frame.
    void LoadScene(int buildIndex);
    // Parses in the background; the switch happens on the main thread when done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // A background load that is no longer wanted: it is done and failed at once and never
    // switches the scene (its parse is let finish and dropped).
    void AbandonSceneLoad(const std::shared_ptr<AsyncOperation>& operation);
    // Loads now (start-up, the driver, tests): between frames only. Objects not kept on
    // load are destroyed first. Asked for while components are being called (in a frame, or
    // from the callbacks of an at-once load), it is logged and becomes a LoadScene, and the
    // result says so.
    SceneLoadResult LoadSceneNow(int buildIndex);
    // Adds the objects of scene JSON to the world (tests and tools).
    SceneLoadResult AddSceneJson(const Json& scene, const std::string& fileLabel);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const { return activeSceneName_; }

    // ---- sequences and delayed calls (Component forwards here) ----
    SequenceHandle StartSequence(Component& owner, Sequence sequence);
    void StopSequencesOf(Component& owner);
    void Invoke(Component& owner, std::string_view operation, double delaySeconds);
    void CancelInvoke(Component& owner, std::string_view operation);
    bool IsInvoking(const Component& owner, std::string_view operation) const;
    std::size_t runningSequenceCount() const;

private:
    friend class GameObject;
    friend class Component;

    // Called by GameObject and Component when their state changes.
    enum class Tick : std::uint8_t { Fixed, Update, Late };
    // The component has no such tick (its base version was reached): stop calling it.
    void DropTick(Component& component, Tick tick);
    void OnComponentAttached(Component& component);
    void RefreshActive(GameObject& object);
    void RefreshComponent(Component& component);
    void OnParentChanged(GameObject& object, GameObject* oldParent);
    void StructureChanged() { ++structureVersion_; }

    struct RunningSequence {
        Sequence sequence;
        std::shared_ptr<SequenceState> state;
    };
    struct DelayedCall {
        Ref<Component> target;
        std::string operation;
        double due = 0.0;
        unsigned long long id = 0;
    };
    struct PendingAsync {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;
        std::future<ParsedFile> parsed;
        bool abandoned = false;
    };

    // Counts nested calls into components (a frame, a pause): loading at once waits.
    struct CallingComponents {
        explicit CallingComponents(World& w) : world(w) { ++world.callDepth_; }
        ~CallingComponents() { --world.callDepth_; }
        World& world;
    };

    template <class Fn>
    void EachSystem(Fn&& fn) {
        for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);  // a hook may add one
    }
    void RunFixedSteps();
    void RunStarts();
    void SetTicking(Component& c, bool ticking);
    ComponentList& TickList(Tick tick) { return tickLists_[std::size_t(tick)]; }
    void CompactLists();
    void RunDelayedCalls();
    void ResumeSequences(bool endOfFrame);
    bool SequenceDue(const SequenceState& state, bool endOfFrame) const;
    void ResumeSequence(RunningSequence& running);
    void DropFinishedSequences();
    void RemoveDestroyed();
    // Removes queued objects with their subtrees: callbacks first, then memory (WorldRemoval.cpp).
    void DeleteObjects(const std::vector<Ref<GameObject>>& queued);
    // Deactivates, then destroys (callbacks).
    void RetireObjects(std::span<GameObject* const> order);
    void Detach(const std::vector<GameObject*>& dying);
    // Deletes a subtree taken depth first, children before their parents.
    void FreeObjects(std::span<GameObject* const> subtree);
    void ApplyPendingLoads();
    SceneLoadResult LoadByIndex(int buildIndex);
    GameObject* BuildCopy(const Prefab& prefab, GameObject* parent);
    // The scene file's parse, kept for the next load; null when unreadable (logged).
    std::shared_ptr<const Json> SceneFile(int buildIndex);
    SceneLoadResult SwitchToScene(int buildIndex, const Json* scene);
    void UnloadScene();
    void CreateCallbacks(const std::vector<GameObject*>& objects);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    GameObject* InstantiateJson(const Json& objectJson, const std::string& label, GameObject* parent);
    // Scene-file reading and writing (WorldFiles.cpp). New objects stay inactive in the
    // hierarchy, without callbacks, until RefreshActive.
    GameObject* NewObject(std::string name, GameObject* parent);
    GameObject* BuildObject(const Json& j, LoadContext& ctx, GameObject* parent);
    GameObject* BuildTemplateInstance(const Json& j, LoadContext& ctx, GameObject* parent);
    void ApplyComponents(GameObject& go, const Json& list, LoadContext& ctx, bool overrideExisting);
    void ApplyObjectFields(GameObject& go, const Json& j, LoadContext& ctx);
    void DeleteComponent(Component& c);

public:
    // The JSON of an object and its subtree, in the scene-file format.
    Json WriteObject(const GameObject& object, const WriteContext& ctx) const;

private:

    Time time_;
    Dispatcher dispatcher_;
    bool quit_ = false;
    int callDepth_ = 0;
    double fixedAccumulator_ = 0.0;

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemsBySlot_;  // by detail::SystemSlot

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t hierarchyVersion_ = 0;  // objects made or moved: a removal in progress looks again
    ComponentList components_;   // every component, in creation order (queries, pause)
    std::array<ComponentList, 3> tickLists_;  // by Tick: the ticking components that have it
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    std::vector<DelayedCall> delayedCalls_;
    unsigned long long nextCallId_ = 0;

    std::vector<std::string> buildList_;
    int activeScene_ = -1;
    std::string activeSceneName_;
    std::optional<int> pendingLoad_;
    std::vector<PendingAsync> pendingAsync_;
    std::unordered_map<std::string, Json> templateCache_;
    ParsedSceneFiles sceneFiles_;
};

template <class T, class... A>
T& World::AddSystem(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *system;
    const std::size_t slot = detail::SystemSlot<T>();
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = system.get();
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
inline T* World::GetSystem() const {
    const std::size_t slot = detail::SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    components_.Scan([&](Component& c) {
        if (c.destroyed_ || (!includeInactive && !c.owner_->activeInHierarchy())) return true;
        found = dynamic_cast<T*>(&c);
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    components_.Scan([&](Component& c) {
        if (c.destroyed_ || (!includeInactive && !c.owner_->activeInHierarchy())) return true;
        if (T* t = dynamic_cast<T*>(&c)) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace gf
