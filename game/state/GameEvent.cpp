#include "game/state/GameEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/state/GameEventListener.h"

namespace glassfire {

void GameEvent::Raise() {
    ++raiseDepth_;
    // Walk down from the last; the count is read again each step, so removals made by a
    // response (its own listener, or others) never make the walk skip or repeat one.
    for (int i = int(eventListeners.size()) - 1; i >= 0; i = std::min(i - 1, int(eventListeners.size()) - 1)) {
        if (GameEventListener* listener = eventListeners[std::size_t(i)].get()) listener->OnEventRaised();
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
    if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEvent::DropDeletedListeners() {
    // Only between raises: erasing during one would shift the entries still to run.
    std::erase_if(eventListeners, [](const gf::Ref<GameEventListener>& l) { return !l; });
}

void GameEvent::Reflect(gf::TypeBuilder<GameEvent>& t) { t.Op("Raise", &GameEvent::Raise); }

}  // namespace glassfire
