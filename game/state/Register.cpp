/*
 * Adds the shared state assets, the event channel and its listener component to the type registry.
 * Each is registered under its class name, so renaming one here changes the name it is looked up
 * by.
 */
#include "game/state/Register.h"

#include "engine/scene/Registry.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/GameEventListener.h"
#include "game/state/GameState.h"
#include "game/state/StringVariable.h"

namespace glassfire {

void RegisterStateTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    registry.Add<GameState>("GameState");
    registry.Add<Floatvariable>("Floatvariable");
    registry.Add<StringVariable>("StringVariable");
    registry.Add<GameEvent>("GameEvent");
    registry.Add<GameEventListener>("GameEventListener");
}

}  // namespace glassfire
