/*
 * Puts the player components into the engine's shared type registry, each under a string spelled
 * exactly like its class name. A component added to this folder needs its own line here, and its
 * include, before it can be found by name.
 */
#include "game/player/Register.h"

#include "engine/scene/Registry.h"
#include "game/player/BulletAction.h"
#include "game/player/FireButton.h"
#include "game/player/FixedTouchField.h"
#include "game/player/HandgunScript.h"
#include "game/player/MouseLooking.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"

namespace glassfire {

void RegisterPlayerTypes() {
    auto& registry = gf::Registry::Instance();
    registry.Add<PlayerController>("PlayerController");
    registry.Add<MouseLooking>("MouseLooking");
    registry.Add<FixedTouchField>("FixedTouchField");
    registry.Add<FireButton>("FireButton");
    registry.Add<PlayerAnim>("PlayerAnim");
    registry.Add<BulletAction>("BulletAction");
    registry.Add<HandgunScript>("HandgunScript");
}

}  // namespace glassfire
