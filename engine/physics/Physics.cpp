/*
 * Hands the ray queries and the transform sync offered to game code on to the PhysicsWorld that
 * belongs to the given World. When that world has none, a ray finds nothing and a sync does
 * nothing, so a caller can ask without checking first.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace gf {

std::optional<RaycastHit> Raycast(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    if (!physics) return std::nullopt;
    return physics->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> RaycastAll(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    if (!physics) return {};
    return physics->RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

void SyncTransforms(World& world) {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world)) physics->SyncTransforms();
}

}  // namespace gf
