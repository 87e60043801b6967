/*
 * Forwards a component's requests to the world that runs it: sequences, delayed calls and changes
 * of the enabled flag. The component holds only its own state, and the world decides what follows
 * from it.
 */
#include "engine/scene/Component.h"

#include "engine/core/Guarded.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {

Component::~Component() = default;

// The owner is null until the component is attached, so a constructor must not call these or
// anything below that goes through world().
Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

// Call uses this inside its catch block, while the exception is still current.
void Component::ReportException(const char* callback) const noexcept {
    LogCurrentException(TypeName() + "." + callback + " on '" + owner_->path() + "'");
}

std::string Component::TypeName() const { return type_ ? type_->name : std::string("Component"); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not make the world refresh the component.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().RefreshComponent(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) { return world().StartSequence(*this, std::move(sequence)); }
void Component::StopAllSequences() { world().StopSequencesOf(*this); }
void Component::Invoke(std::string_view operation, double delaySeconds) { world().Invoke(*this, operation, delaySeconds); }
void Component::CancelInvoke(std::string_view operation) { world().CancelInvoke(*this, operation); }
void Component::CancelInvoke() { world().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view operation) const { return world().IsInvoking(*this, operation); }

// Reached only by types without an override of their own (or by a call to these from
// outside a tick): the world stops calling them.
void Component::OnFixedUpdate() { world().DropTick(*this, World::Tick::Fixed); }
void Component::OnUpdate() { world().DropTick(*this, World::Tick::Update); }
void Component::OnLateUpdate() { world().DropTick(*this, World::Tick::Late); }

}  // namespace gf
