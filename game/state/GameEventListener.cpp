/*
 * Keeps a registration with a channel for as long as the component is enabled, and passes each
 * raise on to the actions in Response. Enabling records which channel was joined, and disabling
 * leaves that one.
 */
#include "game/state/GameEventListener.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/state/GameEvent.h"

namespace glassfire {

void GameEventListener::OnEnable() {
    if (!Event) {
        gf::log::Warn("{}: GameEventListener has no Event; it answers nothing", gameObject().path());
        return;
    }
    Event->RegisterListener(this);
    registeredWith_ = Event;
}

void GameEventListener::OnDisable() {
    // The handle is empty if enabling found no Event or the channel has been deleted; then there
    // is nothing to leave.
    if (GameEvent* channel = registeredWith_.get()) channel->UnregisterListener(this);
    registeredWith_.reset();
}

void GameEventListener::OnEventRaised() { Response.Invoke(); }

void GameEventListener::Reflect(gf::TypeBuilder<GameEventListener>& t) {
    t.Field("Event", &GameEventListener::Event)
        .Field("Response", &GameEventListener::Response)
        .Op("OnEventRaised", &GameEventListener::OnEventRaised);
}

}  // namespace glassfire
