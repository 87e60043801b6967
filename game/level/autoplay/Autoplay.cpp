/*
 * Adds the bot to the world as a system that carries the given plan.
 */
#include "game/level/autoplay/Autoplay.h"

#include "engine/scene/World.h"
#include "game/level/autoplay/AutoplaySystem.h"

namespace glassfire {

void InstallAutoplay(gf::World& world, const AutoplayPlan& plan) { world.AddSystem<autoplay::AutoplaySystem>(plan); }

}  // namespace glassfire
