#pragma once
// The physics world: a Bullet dynamics world that mirrors the scene's colliders and bodies.
//
// Each physics tick (OnFixedStep, after the components' OnFixedUpdate):
//   1. colliders and bodies catch up with their objects' transforms (moved colliders,
//      teleported bodies), and changes to body fields are handed to the simulation;
//   2. the world steps once by the fixed step;
//   3. dynamic bodies write pose and velocity back to their objects and fields;
//   4. overlaps that began in this step are delivered as OnTriggerEnter to the components
//      of both objects, after the step, to objects that still exist.
// Queries sync lazily: see Physics.h.
#include <btBulletDynamicsCommon.h>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/internal/PoseWatch.h"
#include "engine/physics/internal/TriggerPairs.h"
#include "engine/physics/Physics.h"
#include "engine/scene/System.h"
#include "engine/scene/World.h"

namespace gf {

class Collider;
class GameObject;
class Rigidbody;
struct BodySlot;

// What a Bullet object's user pointer points at (its user index).
enum class SlotKind : int { Collider = 1, Body = 2 };

// One collider in the world.
struct ColliderSlot {
    Collider* collider = nullptr;
    std::uint32_t id = 0;   // names the collider in trigger pairs
    std::size_t index = 0;  // in PhysicsWorld::colliders_
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 builtScale{1.0f};  // world scale of the object the shape was built for
    BodySlot* body = nullptr;    // the body the collider belongs to, if any
    // Its own collision object when it is not part of a body's shape: a static collider,
    // or a trigger (also under a body: triggers never push).
    std::unique_ptr<btCollisionObject> object;
    int group = 0;  // its broadphase filter, when standalone
    int mask = 0;
    // Standalone: the chain up to the root. Part of a body: up to the body's object.
    PoseWatch watch;
    // The fields the shape was built from.
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    std::array<float, 4> fields{};
};

// A body's fields as last handed to the simulation, to notice changes made to them.
struct BodySettings {
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // Bit for bit, so that a field left at NaN is one change, not one per step.
    bool operator==(const BodySettings& other) const;
};

// One rigid body in the world.
struct BodySlot {
    Rigidbody* rb = nullptr;
    std::size_t index = 0;  // in PhysicsWorld::bodies_
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when the shape is not a single part at the origin
    std::vector<ColliderSlot*> colliders;       // every collider of the body, triggers too
    std::vector<ColliderSlot*> parts;           // the solid ones, in the order of the compound's children
    PoseWatch watch;                            // the object's chain, captured at each write-back
    BodySettings given;
    glm::vec3 givenVelocity{0.0f};
    glm::vec3 givenAngularVelocity{0.0f};
    bool shapeDirty = false;  // listed in PhysicsWorld::dirtyBodies_
    bool wasActive = true;  // awake in the previous step: its last pose still needs writing
};

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics; nullptr (warned once) when physics is not installed.
    static PhysicsWorld* Of(World& world) {
        PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
        return physics ? physics : NotInstalled();
    }
    // The mass the simulation uses: `mass`, or 1 when that is not a positive number.
    static float UsableMass(const Rigidbody& body);

    glm::vec3 gravity() const;  // units per second squared
    void SetGravity(const glm::vec3& gravity);

    void OnFrameStart(World&) override { ++epoch_; }
    void OnFixedStep(World& world, float dt) override;
    void OnRender(World&) override { ++epoch_; }

    void SyncTransforms();

    // Called by the components as they enter and leave the world. A collider is built at
    // the next query or step.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

    // The collider a Bullet object (and child index, for a body's compound) stands for.
    ColliderSlot* SlotOf(const btCollisionObject* object, int childIndex) const;

private:
    struct TriggerEntry;
    class ParentSpace;
    // The rays work on the world's Bullet objects directly (PhysicsQuery.cpp).
    friend std::optional<RaycastHit> Raycast(World&, glm::vec3, glm::vec3, float, std::uint32_t, bool);
    friend std::vector<RaycastHit> RaycastAll(World&, glm::vec3, glm::vec3, float, std::uint32_t, bool);

    [[gnu::cold]] static PhysicsWorld* NotInstalled();

    // PhysicsWorld.cpp: membership.
    BodySlot* NearestLiveBody(const Collider& collider) const;
    void BuildCollider(Collider& collider);
    void BuildPendingColliders();
    void DetachCollider(ColliderSlot& slot, bool rebuildBody);
    void RehomeCollidersUnder(GameObject& root);
    void PlaceStandalone(ColliderSlot& slot);
    void RebuildBodyShape(BodySlot& body);
    void ConfigureBody(BodySlot& body);
    void MarkShapeDirty(BodySlot& body);
    void RebuildDirtyBodies();

    // PhysicsSync.cpp: poses, body fields, stepping, triggers.
    void SyncPoses();
    void SyncBodyPose(BodySlot& body);
    // False when the collider's fields or its body changed: it must be built again.
    bool SyncColliderPose(ColliderSlot& slot);
    void Reshape(ColliderSlot& slot, const glm::vec3& scale);
    void ApplyBodyChanges(BodySlot& body);
    // True when it wrote the pose of an object with children, which may carry bodies.
    bool WriteBack(BodySlot& body, ParentSpace& space);
    void WritePose(BodySlot& body, ParentSpace& space);
    void KeepCarriedBodiesInPlace(ParentSpace& space);
    std::vector<TriggerEntry> CollectTriggerEntries();
    void Deliver(const std::vector<TriggerEntry>& entries);
    // Before a query: the poses once per epoch, new colliders and reshaped bodies at once.
    void PrepareQuery() {
        if (queryEpoch_ != epoch_ || catchUp_) CatchUpForQuery();
    }
    void CatchUpForQuery();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btEmptyShape emptyShape_;  // bodies without solid colliders

    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<BodySlot*> dirtyBodies_;
    std::vector<Collider*> pendingColliders_;  // removed from here when they leave first
    bool catchUp_ = false;  // set when either list above gains one: a query builds them first
    std::uint32_t nextColliderId_ = 1;
    TriggerPairs triggerPairs_;

    // Bumped at every frame start, step and render hook; a query syncs when it changed.
    std::uint64_t epoch_ = 1;
    std::uint64_t queryEpoch_ = 0;
};

}  // namespace gf
