#pragma once
// Physics queries for game code: rays against the colliders of the running world.
//
// Rays see where objects are now: the first query after a frame start, a physics step or
// the render hook brings every collider up to date with its object's transform, so a ray
// cast in a frame hits where the movers of that frame put their objects. A move made
// between two queries of the same phase (one callback moving an object and casting again)
// is seen after SyncTransforms(world).
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace gf {

class World;
class Collider;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.0f};   // world position of the hit
    glm::vec3 normal{0.0f};  // unit surface normal at the hit, facing the ray
    float distance = 0.0f;   // from the origin, world units
    Ref<Collider> collider;  // empty once the collider is gone
    // Found through the collider when asked, so a hit holds one handle; nullptr once the
    // collider is gone. The collider's object:
    GameObject* gameObject() const;
    // The object of the body the collider is part of now, else the collider's object.
    GameObject* rigidbodyObject() const;
};

// The nearest collider along the ray within maxDistance (world units). Layer mask bit i
// selects layer i. Triggers count only when hitTriggers is set. Objects destroyed this
// frame are no longer hit, and a ray that starts inside a collider does not hit that one.
// A zero or invalid direction is logged and hits nothing.
std::optional<RaycastHit> Raycast(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask = ~0u, bool hitTriggers = false);
// Every collider along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   std::uint32_t layerMask = ~0u, bool hitTriggers = false);
// Brings every collider up to date with its object now.
void SyncTransforms(World& world);

}  // namespace gf
