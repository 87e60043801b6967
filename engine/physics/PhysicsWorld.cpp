/*
 * Keeps a Bullet dynamics world in step with the scene's colliders and rigid bodies. An added
 * collider waits in a queue until BuildPendingColliders gives it a slot holding its shape; it then
 * gets a collision object of its own or becomes a part of the nearest body above it. New parts
 * mark their body dirty, and RebuildDirtyBodies joins them into one shape. Slots are owned by two
 * vectors, know their index there and are linked to their components by raw pointers both ways.
 * Bullet holds raw pointers too, so an object leaves the Bullet world before its slot is deleted.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Bullet pairs two objects only when each one's group is in the other's mask. With static 2 and
// kinematic 4, kNotFixed is -1 ^ 6 = -7, which has neither bit, so -7 & 2 and -7 & 4 are both 0.
constexpr int kAll = btBroadphaseProxy::AllFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kSensor = btBroadphaseProxy::SensorTrigger;
// Static and kinematic objects never need to meet each other.
constexpr int kNotFixed = kAll ^ (kStatic | kKinematic);

// As bits a NaN equals itself, so a field left at NaN does not look changed at every step and
// configure the body again each time.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Negative or NaN drag counts as none.
float UsableDrag(float drag) { return std::isfinite(drag) && drag > 0.0f ? drag : 0.0f; }
// Bullet scales velocity by (1 - d) ^ seconds; this makes that exp(-drag * seconds).
btScalar DampingOf(float drag) { return btScalar(1.0f - std::exp(-UsableDrag(drag))); }

BodySettings Requested(const Rigidbody& rb) {
    // The raw fields, not the corrected ones, because ApplyBodyChanges compares the raw fields
    // with this record.
    return {rb.mass, rb.isKinematic, rb.useGravity, rb.drag, rb.angularDrag};
}

// The collider's world pose: the object's rotation at its centre offset.
btTransform ColliderPose(const Collider& collider) {
    // A Bullet transform has no scale; the shape itself is built for the object's scale.
    const Transform& t = collider.transform();
    return ToBt(t.TransformPoint(collider.center), t.rotation());
}

}  // namespace

bool BodySettings::operator==(const BodySettings& o) const {
    return SameBits(mass, o.mass) && isKinematic == o.isKinematic && useGravity == o.useGravity &&
           SameBits(drag, o.drag) && SameBits(angularDrag, o.angularDrag);
}

// The dispatcher and the world are built on raw pointers to the earlier objects, which must
// therefore exist first and outlive them.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders are re-boxed when they move (PlaceStandalone), not every step.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty: the scene leaves before the systems. Never leave Bullet with dangling objects.
    for (Collider* collider : pendingColliders_) collider->pending_ = false;
    // Clearing the back pointers lets a component that outlives this world call nothing through a
    // deleted slot.
    for (auto& slot : colliders_) {
        if (slot->object) world_->removeCollisionObject(slot->object.get());
        slot->collider->slot_ = nullptr;
    }
    for (auto& slot : bodies_) {
        world_->removeRigidBody(slot->body.get());
        slot->rb->slot_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

PhysicsWorld* PhysicsWorld::NotInstalled() {
    // One flag for the whole process: a second world without physics gives no further warning.
    static bool warned = false;
    if (!warned) {
        warned = true;
        log::Warn("physics is not installed in this world: colliders and bodies are ignored and rays hit nothing");
    }
    return nullptr;
}

float PhysicsWorld::UsableMass(const Rigidbody& body) {
    // Zero, negative, infinite and NaN masses all become 1. Zero must not get through, since
    // Bullet takes it for an immovable body.
    return std::isfinite(body.mass) && body.mass > 0.0f ? body.mass : 1.0f;
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(world_->getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) {
        log::Error("physics: gravity must be finite, got ({}, {}, {}); it stays as it was", gravity.x, gravity.y, gravity.z);
        return;
    }
    world_->setGravity(ToBt(gravity));  // also every body that uses gravity
}

// ---------------------------------------------------------------- colliders

BodySlot* PhysicsWorld::NearestLiveBody(const Collider& collider) const {
    // The walk starts at the collider's own object, so a body there wins over one higher up. A
    // Rigidbody without a slot is passed over, and the search goes on above it.
    for (const GameObject* at = &collider.gameObject(); at; at = at->parent())
        for (const auto& c : at->components())
            if (const auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->slot_) return rb->slot_;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // A collider is queued, built or neither, but not queued twice. Building waits for the next
    // sync or query.
    if (collider.slot_ || collider.pending_) return;
    collider.pending_ = true;
    pendingColliders_.push_back(&collider);
    // Stays set until CatchUpForQuery has emptied the queues of pending colliders and dirty
    // bodies.
    catchUp_ = true;
}

void PhysicsWorld::BuildPendingColliders() {
    std::vector<Collider*> pending;
    // The queue is emptied before the loop, so a collider added during a build joins the next
    // round instead of disturbing this one.
    pending.swap(pendingColliders_);
    for (Collider* collider : pending) {
        collider->pending_ = false;
        BuildCollider(*collider);
    }
}

void PhysicsWorld::BuildCollider(Collider& collider) {
    if (collider.slot_) return;
    GameObject& object = collider.gameObject();
    if (!Finite(collider.center)) {
        log::Error("{}: center is not finite; it does not collide", collider.Describe());
        // Without a slot and out of the queue, the collider is not tried again until it is added
        // once more.
        return;
    }
    const glm::vec3 scale = object.transform().lossyScale();
    std::unique_ptr<btCollisionShape> shape = collider.BuildShape(scale);
    if (!shape) return;  // the collider said why
    if (object.layer < 0 || object.layer > 31)
        log::Warn("{}: layer {} is outside 0 to 31; no layer mask selects it", collider.Describe(), object.layer);

    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.collider = &collider;
    slot.id = nextColliderId_++;
    // When the counter wraps around to 0 it goes on at 1, so the wrap does not hand out 0 as an
    // id.
    if (nextColliderId_ == 0) nextColliderId_ = 1;
    slot.index = colliders_.size();
    slot.shape = std::move(shape);
    // What the shape was built from is kept from here on; SyncColliderPose compares it with the
    // live values to decide whether to reshape or build again.
    slot.builtScale = scale;
    slot.center = collider.center;
    slot.isTrigger = collider.isTrigger;
    slot.fields = collider.Fields();
    slot.body = NearestLiveBody(collider);
    colliders_.push_back(std::move(owned));
    collider.slot_ = &slot;

    // Triggers are listed here as well, so that RemoveBody finds them; only solid colliders also
    // go into `parts`.
    if (slot.body) slot.body->colliders.push_back(&slot);
    // A trigger needs its own object even below a body, because Bullet switches contact response
    // off per object, not per child shape.
    if (collider.isTrigger || !slot.body) {
        slot.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *slot.object;
        o.setCollisionShape(slot.shape.get());
        o.setUserPointer(&slot);
        o.setUserIndex(int(SlotKind::Collider));
        // Placed before it is added, so that Bullet computes its first box at the right spot.
        PlaceStandalone(slot);
        if (collider.isTrigger) {
            // Overlaps are gathered from its contacts; it never pushes and never sleeps.
            o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair in which both sides are inactive, so a sleeping trigger would
            // miss static colliders and sleeping bodies.
            o.forceActivationState(DISABLE_DEACTIVATION);
            slot.group = kSensor;
            slot.mask = kAll;
        } else {
            o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Asleep, it is left out of the box update of each step, which covers active objects
            // only.
            o.forceActivationState(ISLAND_SLEEPING);
            slot.group = kStatic;
            slot.mask = kNotFixed;
        }
        world_->addCollisionObject(&o, slot.group, slot.mask);
        slot.watch.Capture(object);
    } else {
        slot.body->parts.push_back(&slot);
        // The watch stops at the body's object: a part's place in the shape changes only with what
        // lies between the two.
        slot.watch.Capture(object, &slot.body->rb->gameObject());
        MarkShapeDirty(*slot.body);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.pending_) {
        collider.pending_ = false;
        // Left in the queue, it would still be built at the next sync, after its removal.
        std::erase(pendingColliders_, &collider);
    }
    if (collider.slot_) DetachCollider(*collider.slot_, true);
}

void PhysicsWorld::DetachCollider(ColliderSlot& slot, bool rebuildBody) {
    // Must come before the slot is deleted below, as the slot owns both this object and its shape.
    if (slot.object) world_->removeCollisionObject(slot.object.get());
    if (BodySlot* body = slot.body) {
        std::erase(body->colliders, &slot);
        // The body's shape still points at this collider's shape: rebuild before it goes.
        if (std::erase(body->parts, &slot) && rebuildBody) RebuildBodyShape(*body);
    }
    slot.collider->slot_ = nullptr;
    // Removal by swapping with the last slot: taking index 1 out of four moves slot 3 to index 1,
    // corrects its index and pops the end. The order of colliders_ is not kept, and `slot` is
    // invalid afterwards.
    const std::size_t index = slot.index;
    std::swap(colliders_[index], colliders_.back());
    colliders_[index]->index = index;
    colliders_.pop_back();  // deletes the slot
}

void PhysicsWorld::PlaceStandalone(ColliderSlot& slot) {
    const btTransform pose = ColliderPose(*slot.collider);
    if (!FinitePose(pose)) {
        log::Error("{}: its object's pose is not finite; the collider stays where it was", slot.collider->Describe());
        return;
    }
    slot.object->setWorldTransform(pose);
    // Before the object is added it has no broadphase handle, and so no box to update.
    if (slot.object->getBroadphaseHandle()) world_->updateSingleAabb(slot.object.get());
}

void PhysicsWorld::RehomeCollidersUnder(GameObject& root) {
    // Walks root and everything below it. A collider with a nearer body of its own keeps it, and
    // one still queued is skipped, since it looks for its body when built.
    std::vector<GameObject*> stack{&root};
    std::vector<Collider*> moving;
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        for (const auto& c : at->components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->slot_ &&
                                                                   NearestLiveBody(*collider) != collider->slot_->body)
                moving.push_back(collider);
        stack.insert(stack.end(), at->children().begin(), at->children().end());
    }
    for (Collider* collider : moving) {
        DetachCollider(*collider->slot_, true);
        BuildCollider(*collider);
    }
}

ColliderSlot* PhysicsWorld::SlotOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == int(SlotKind::Collider)) return static_cast<ColliderSlot*>(object->getUserPointer());
    if (object->getUserIndex() != int(SlotKind::Body)) return nullptr;
    const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
    if (!body->compound) return body->parts.size() == 1 ? body->parts.front() : nullptr;
    // The child index fits `parts` because RebuildBodyShape adds the children in that order: child
    // 2 of the compound is parts[2].
    return childIndex >= 0 && std::size_t(childIndex) < body->parts.size() ? body->parts[std::size_t(childIndex)] : nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.slot_) return;
    auto owned = std::make_unique<BodySlot>();
    BodySlot& slot = *owned;
    slot.rb = &rb;
    slot.index = bodies_.size();
    // No motion state is given, as the sync code reads and writes the body's pose directly. The
    // empty shape stands in until a part arrives.
    const btRigidBody::btRigidBodyConstructionInfo info(UsableMass(rb), nullptr, &emptyShape_);
    slot.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *slot.body;
    body.setUserPointer(&slot);
    body.setUserIndex(int(SlotKind::Body));
    const btTransform pose = WorldPose(rb.transform());
    if (FinitePose(pose)) {
        body.setWorldTransform(pose);
        // Bullet takes a kinematic body's velocity from the difference between the two poses, so
        // both start equal and the placement is no sweep from the origin.
        body.setInterpolationWorldTransform(pose);
    } else {
        log::Error("Rigidbody on '{}': its object's pose is not finite; the body starts at the origin", rb.gameObject().path());
    }
    slot.watch.Capture(rb.gameObject());
    // A velocity that is not finite starts as zero here; the field keeps its value until
    // ApplyBodyChanges logs and resets it on a dynamic body.
    slot.givenVelocity = Finite(rb.velocity) ? rb.velocity : glm::vec3(0.0f);
    slot.givenAngularVelocity = Finite(rb.angularVelocity) ? rb.angularVelocity : glm::vec3(0.0f);
    body.setLinearVelocity(ToBt(slot.givenVelocity));
    body.setAngularVelocity(ToBt(slot.givenAngularVelocity));
    bodies_.push_back(std::move(owned));
    // Set before the rehoming below, because NearestLiveBody ignores a body without a slot.
    rb.slot_ = &slot;
    // This also adds the body to the Bullet world, for now with no shape.
    ConfigureBody(slot);
    // Colliders already in the world below the body now belong to it.
    RehomeCollidersUnder(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodySlot* slot = rb.slot_;
    if (!slot) return;
    world_->removeRigidBody(slot->body.get());
    // Cleared before the colliders are built again, or they would find this body once more.
    rb.slot_ = nullptr;
    // A copy, because DetachCollider erases from the slot's own list during the loop.
    const std::vector<ColliderSlot*> colliders = slot->colliders;
    std::vector<Collider*> staying;
    for (ColliderSlot* c : colliders) {
        Collider* collider = c->collider;
        // No rebuild after each part, as the body itself is about to go.
        DetachCollider(*c, false);
        // Those whose object stays active carry on as static colliders or join a body above.
        if (collider->IsActiveAndEnabled() && collider->gameObject().activeInHierarchy() && !collider->gameObject().destroyed())
            staying.push_back(collider);
    }
    if (slot->shapeDirty) std::erase(dirtyBodies_, slot);
    const std::size_t index = slot->index;
    std::swap(bodies_[index], bodies_.back());
    bodies_[index]->index = index;
    bodies_.pop_back();  // deletes the slot, its body and its compound
    for (Collider* collider : staying) BuildCollider(*collider);
}

void PhysicsWorld::MarkShapeDirty(BodySlot& body) {
    // While the flag is set, more changes cost nothing: three parts gained before the next rebuild
    // lead to one rebuild.
    if (body.shapeDirty) return;
    body.shapeDirty = true;
    dirtyBodies_.push_back(&body);
    catchUp_ = true;
}

void PhysicsWorld::RebuildDirtyBodies() {
    std::vector<BodySlot*> dirty;
    dirty.swap(dirtyBodies_);
    for (BodySlot* body : dirty)
        if (body->shapeDirty) RebuildBodyShape(*body);
}

void PhysicsWorld::RebuildBodyShape(BodySlot& slot) {
    // Bullet must not hold the body while its shape changes. Its broadphase handle goes too, so
    // ConfigureBody does not see it as sleeping and a reshaped body comes back awake.
    world_->removeRigidBody(slot.body.get());
    btCollisionShape* shape = &emptyShape_;
    std::unique_ptr<btCompoundShape> compound;
    const GameObject& bodyObject = slot.rb->gameObject();
    const ColliderSlot* only = slot.parts.size() == 1 ? slot.parts.front() : nullptr;
    // Such a part has exactly the body's pose, so its shape needs no offset.
    if (only && &only->collider->gameObject() == &bodyObject && only->collider->center == glm::vec3(0.0f)) {
        shape = only->shape.get();  // the common case needs no compound
    } else if (!slot.parts.empty()) {
        // From five parts on, the compound keeps a tree of child boxes; up to four are tested one
        // by one.
        compound = std::make_unique<btCompoundShape>(slot.parts.size() > 4, int(slot.parts.size()));
        // Children are placed relative to the body: with no rotation, a body at x = 10 and a part
        // at x = 12 give a child at x = 2.
        const btTransform toBody = WorldPose(bodyObject.transform()).inverse();
        for (ColliderSlot* part : slot.parts) compound->addChildShape(toBody * ColliderPose(*part->collider), part->shape.get());
        shape = compound.get();
    }
    // The body is switched to the new shape first; the next line then frees the old compound.
    slot.body->setCollisionShape(shape);
    slot.compound = std::move(compound);
    slot.shapeDirty = false;
    ConfigureBody(slot);
}

void PhysicsWorld::ConfigureBody(BodySlot& slot) {
    Rigidbody& rb = *slot.rb;
    btRigidBody& body = *slot.body;
    const std::string who = "Rigidbody on '" + rb.gameObject().path() + "'";
    // A change of settings does not wake a sleeping body.
    const bool sleeping = body.getBroadphaseHandle() && !rb.isKinematic && body.getActivationState() == ISLAND_SLEEPING;
    // Bullet takes group and mask when a body is added, so changing them means taking it out and
    // adding it again.
    if (body.getBroadphaseHandle()) world_->removeRigidBody(&body);
    const BodySettings requested = Requested(rb);
    // A NaN mass is caught too, since it compares unequal to 1. A kinematic body's mass is not
    // used, so it is not reported.
    if (!rb.isKinematic && UsableMass(rb) != rb.mass)
        log::Error("{}: mass must be a positive number of kilograms, got {}; using 1", who, rb.mass);
    if (UsableDrag(rb.drag) != rb.drag || UsableDrag(rb.angularDrag) != rb.angularDrag)
        log::Error("{}: drag and angularDrag must be 0 or more per second, got {} and {}; using 0", who, rb.drag,
                   rb.angularDrag);

    const bool hasShape = body.getCollisionShape() != &emptyShape_;
    int group = btBroadphaseProxy::DefaultFilter, mask = kAll;
    if (rb.isKinematic) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));  // also marks it static: undo that
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        group = kKinematic;
        mask = kNotFixed;
    } else {
        const float mass = UsableMass(rb);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (hasShape) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        else inertia.setValue(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube's
        // Needed for a body that was kinematic before: setMassProps clears the static flag but not
        // the kinematic one.
        body.setCollisionFlags(body.getCollisionFlags() &
                               ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setMassProps(mass, inertia);
    }
    // The body is still simulated and moves without a shape.
    if (!hasShape) group = mask = 0;  // nothing to touch: keep it out of every pair and ray
    // The flag keeps Bullet from putting the world's gravity back on this body when it is added or
    // when gravity changes.
    body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity ? world_->getGravity() : btVector3(0.0f, 0.0f, 0.0f));
    // A drag of 1 gives a damping of about 0.632, which leaves about 0.368 of the speed after one
    // second.
    body.setDamping(DampingOf(rb.drag), DampingOf(rb.angularDrag));
    // The world-space inertia depends on the mass properties set above and on the current
    // rotation.
    body.updateInertiaTensor();
    world_->addRigidBody(&body, group, mask);
    // Forced, because the plain setter does not leave DISABLE_DEACTIVATION: a body that stopped
    // being kinematic could never sleep.
    body.forceActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : sleeping ? ISLAND_SLEEPING : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    // Bad values are recorded as they are, so they are not reported again at every step.
    slot.given = requested;
    slot.wasActive = !sleeping;
}

}  // namespace gf
