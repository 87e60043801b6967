/*
 * Makes the physics component types known to the registry and gives a world its physics system.
 * PhysicsModule bundles the two functions so that the application can register types before it
 * installs anything. Installing also hands over the components that were enabled before the system
 * existed.
 */
#include "engine/physics/Register.h"

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {

void RegisterPhysicsTypes() {
    Registry& r = Registry::Instance();
    r.Add<Collider>("Collider");  // first: the shapes name it as their base
    r.Add<BoxCollider>("BoxCollider");
    r.Add<SphereCollider>("SphereCollider");
    r.Add<CapsuleCollider>("CapsuleCollider");
    r.Add<CylinderCollider>("CylinderCollider");
    r.Add<MeshCollider>("MeshCollider");
    r.Add<Rigidbody>("Rigidbody");
}

void InstallPhysics(World& world, const EngineOptions&) {
    // A second call finds the system and returns, so nothing live is added twice.
    if (world.GetSystem<PhysicsWorld>()) return;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    // Bodies first, so that colliders already live join their bodies straight away.
    for (Rigidbody* body : world.FindObjectsOfType<Rigidbody>())
        if (body->IsActiveAndEnabled()) physics.AddBody(*body);
    // Disabled ones are skipped, as above; a body joins later through its own OnEnable.
    for (Collider* collider : world.FindObjectsOfType<Collider>())
        if (collider->IsActiveAndEnabled()) physics.AddCollider(*collider);
}

EngineModule PhysicsModule() { return {"physics", &RegisterPhysicsTypes, &InstallPhysics}; }

}  // namespace gf
