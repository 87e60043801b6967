#pragma once
// An event channel: raising it runs the response of every registered listener, at once,
// inside the raiser's call, from the most recently registered listener to the first.
// Listeners are held by handle, so a channel never calls into a destroyed scene object.
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class GameEventListener;

class GameEvent : public gf::Asset {
public:
    // Registered now, in order of registration (an entry empties if its object is deleted).
    std::vector<gf::Ref<GameEventListener>> eventListeners;

    // A listener may unregister itself, or any other, while the channel is raised:
    // none is skipped or run twice, and one registered meanwhile waits for the next raise.
    void Raise();
    // Both do nothing when the listener is (or is not) registered already.
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);

    static void Reflect(gf::TypeBuilder<GameEvent>& t);

private:
    void DropDeletedListeners();
    int raiseDepth_ = 0;  // raises in progress (responses may raise again)
};

}  // namespace glassfire
