#include "game/state/GameEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/state/GameEventListener.h"

namespace glassfire {

void GameEvent::Raise() {
    ++raiseDepth_;
    // Walk down from the newest registered now. Removals during a raise leave a hole, so no
    // entry moves under the walk; listeners registered meanwhile sit above its start.
    for (std::size_t i = eventListeners.size(); i-- > 0;) {
        if (GameEventListener* listener = eventListeners[i].get())
            gf::World::Notify(*listener, "OnEventRaised", [listener] { listener->OnEventRaised(); });
    }
    if (--raiseDepth_ == 0) DropDeletedListeners();
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (!listener) {
        gf::log::Error("GameEvent '{}': RegisterListener got no listener", assetName());
        return;
    }
    if (std::find(eventListeners.begin(), eventListeners.end(), listener) != eventListeners.end()) return;
    eventListeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    if (!listener) return;
    auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
    if (it == eventListeners.end()) return;
    if (raiseDepth_ > 0) it->reset();  // the hole goes once the raise ends
    else eventListeners.erase(it);
}

void GameEvent::DropDeletedListeners() {
    // Only between raises: erasing during one would shift the entries still to run.
    std::erase_if(eventListeners, [](const gf::Ref<GameEventListener>& l) { return !l; });
}

void GameEvent::Reflect(gf::TypeBuilder<GameEvent>& t) { t.Op("Raise", &GameEvent::Raise); }

}  // namespace glassfire
