#pragma once
// Base of every behaviour. The world calls these, in this order within one frame:
//
//   input → physics ticks (OnFixedUpdate, then the physics step and OnTriggerEnter;
//   zero or more fixed steps of the scaled clock) → OnStart of components that have not
//   had one → OnUpdate → delayed calls and timed sequences due now → OnLateUpdate →
//   removal of objects destroyed this frame (OnDisable, OnDestroy) → pending scene load →
//   render → end-of-frame sequences → removal of objects they destroyed.
//
// OnCreate runs once, when the object is first active in the hierarchy (for a loaded
// scene: for every active object before any OnStart). OnEnable/OnDisable follow the
// component's enabled flag and its object's active-in-hierarchy. Inactive objects get
// no ticks. Deactivating or destroying the object stops its timed sequences; disabling
// only the component does not.
//
// The base OnFixedUpdate, OnUpdate and OnLateUpdate tell the world that the component has
// no such tick, and the world stops calling it: overrides must not call them.
// An exception thrown by a callback is logged with the component, its object and the
// callback, and the frame goes on.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/Sequence.h"

namespace gf {

class GameObject;
class Transform;
class World;
class Collider;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    // Registered type (nullptr for unregistered helpers used only in code).
    const TypeInfo* type() const { return type_; }
    std::string TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    // Whether this component was added to its world before `other` (same world only).
    bool CreatedBefore(const Component& other) const { return listSlot_ < other.listSlot_; }

    template <class T>
    T* GetComponent() const;

    // Timed sequences. Logs and returns an empty handle when the object is inactive
    // (allowed from OnCreate on, and while only the component is disabled).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle) { handle.Stop(); }
    void StopAllSequences();

    // Delayed calls by registered operation name, on game clock.
    void Invoke(std::string_view operation, double delaySeconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnFixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Public so that physics and the platform can deliver them.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class ComponentList;  // its holes read as destroyed

    // Calls one of the callbacks; an exception is logged with the component and its object.
    // The try block costs nothing on the way through. (The tick walks keep theirs outside
    // the loop: ComponentList::ForEach.)
    template <class Fn>
    void Call(const char* callback, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            ReportException(callback);
        }
    }
    void ReportException(const char* callback) const noexcept;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;     // enabled and its object active in the hierarchy
    bool ticking_ = false;  // live and started: gets frame and physics ticks
    bool destroyed_ = false;
    bool hasSequences_ = false;      // started one since its sequences were last stopped
    std::uint8_t unusedTicks_ = 0;   // bit per World::Tick the component turned out not to have
    std::size_t listSlot_ = 0;       // index in the world's list of every component
    std::array<std::size_t, 3> tickSlots_{};  // index in each tick list, while ticking
};

}  // namespace gf

#include "engine/scene/GameObject.h"

namespace gf {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace gf
#include "engine/scene/internal/RefCodec.h"
