/*
 * Enters the countdown and the level controller in the engine's shared type registry, each under
 * its class name.
 */
#include "game/level/Register.h"

#include "engine/scene/Registry.h"
#include "game/level/GamePlayUIManager.h"
#include "game/level/Timer.h"

namespace glassfire {

void RegisterLevelTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    registry.Add<timer>("timer");
    registry.Add<GamePlayUIManager>("GamePlayUIManager");
}

}  // namespace glassfire
