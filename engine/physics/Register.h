#pragma once
// The physics layer as the application starts it.
//   RegisterPhysicsTypes: Collider (abstract), BoxCollider, SphereCollider, CapsuleCollider,
//     CylinderCollider, MeshCollider, Rigidbody.
//   InstallPhysics: adds the PhysicsWorld system (gravity (0, -9.81, 0)); colliders and
//     bodies already live in the world join it. Headless runs simulate the same.
#include "engine/platform/EngineModule.h"

namespace gf {

class World;

void RegisterPhysicsTypes();
void InstallPhysics(World& world, const EngineOptions& options = {});
EngineModule PhysicsModule();

}  // namespace gf
