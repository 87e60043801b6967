#pragma once
// Connects a channel to actions set on the scene object: registered with `Event` while
// enabled, it runs `Response` in its order each time the channel is raised.
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class GameEvent;

class GameEventListener : public gf::Component {
public:
    GameEvent* Event = nullptr;  // set in the scene
    gf::ActionList Response;     // set in the scene

    void OnEventRaised();

    static void Reflect(gf::TypeBuilder<GameEventListener>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The channel registered with, so a later change of `Event` unregisters the right one.
    gf::Ref<GameEvent> registeredWith_;
};

}  // namespace glassfire
