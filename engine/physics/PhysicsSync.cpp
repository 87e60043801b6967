// The physics tick and the pose sync that precedes every step and query.
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Bit for bit, which is cheaper than as floats.
bool SameBits(const Collider::ShapeFields& a, const Collider::ShapeFields& b) {
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

// The field's value, reset to zero (and logged) when code left it infinite or NaN.
glm::vec3 Checked(glm::vec3& field, const char* name, const Rigidbody& rb) {
    if (!Finite(field)) {
        log::Error("Rigidbody on '{}': {} is not finite; using zero", rb.gameObject().path(), name);
        field = glm::vec3(0.0f);
    }
    return field;
}

}  // namespace

struct PhysicsWorld::TriggerEntry {
    Ref<Collider> a;
    Ref<Collider> b;
};

// Turns the step's world poses into local ones. The pieces of a burst share their parent,
// so its inverse is worked out once for all of them, not once per body: the arithmetic is
// Transform::SetPosition's and SetRotation's, so the results are the same bit for bit.
class PhysicsWorld::ParentSpace {
public:
    void Write(Transform& t, const glm::vec3& position, const glm::quat& rotation) {
        const Transform* parent = t.parent();
        if (!parent) {
            t.localPosition = position;
            t.localRotation = glm::normalize(rotation);
            return;
        }
        if (parent != parent_) {
            parent_ = parent;
            toLocal_ = parent->WorldToLocal();
            unturn_ = glm::inverse(parent->rotation());
        }
        t.localPosition = glm::vec3(toLocal_ * glm::vec4(position, 1.0f));
        t.localRotation = glm::normalize(unturn_ * rotation);
    }
    // After `written` moved: a kept parent at or below it is worked out again.
    void Moved(const Transform& written) {
        for (const Transform* at = parent_; at; at = at->parent())
            if (at == &written) {
                parent_ = nullptr;
                return;
            }
    }

private:
    const Transform* parent_ = nullptr;
    glm::mat4 toLocal_{1.0f};
    glm::quat unturn_{1.0f, 0.0f, 0.0f, 0.0f};
};

void PhysicsWorld::OnFixedStep(World&, float dt) {
    if (!(dt > 0.0f)) return;
    SyncPoses();
    for (auto& body : bodies_) ApplyBodyChanges(*body);
    RebuildDirtyBodies();
    world_->stepSimulation(dt, 0);  // one step of exactly dt
    ParentSpace space;
    bool carriers = false;
    for (auto& body : bodies_) carriers |= WriteBack(*body, space);
    if (carriers) KeepCarriedBodiesInPlace(space);
    ++epoch_;  // bodies moved: the next query syncs again
    Deliver(CollectTriggerEntries());
}

void PhysicsWorld::CatchUpForQuery() {
    if (queryEpoch_ != epoch_) {
        SyncPoses();
        queryEpoch_ = epoch_;
    } else {
        BuildPendingColliders();
        RebuildDirtyBodies();
    }
    catchUp_ = false;  // both lists are empty now
}

void PhysicsWorld::SyncTransforms() {
    SyncPoses();
    queryEpoch_ = epoch_;
}

void SyncTransforms(World& world) {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world)) physics->SyncTransforms();
}

// ---------------------------------------------------------------- poses

void PhysicsWorld::SyncPoses() {
    BuildPendingColliders();
    for (auto& body : bodies_) SyncBodyPose(*body);
    std::vector<Collider*> rehome;
    for (auto& slot : colliders_)
        if (!SyncColliderPose(*slot)) rehome.push_back(slot->collider);
    for (Collider* collider : rehome) {
        DetachCollider(*collider->slot_, true);
        BuildCollider(*collider);
    }
    RebuildDirtyBodies();
}

void PhysicsWorld::SyncBodyPose(BodySlot& slot) {
    GameObject& object = slot.rb->gameObject();
    if (!slot.watch.Changed(object)) return;
    slot.watch.Capture(object);
    const btTransform pose = WorldPose(object.transform());
    if (!FinitePose(pose)) {
        log::Error("Rigidbody on '{}': its object's pose is not finite; the body stays where it was", object.path());
        return;
    }
    btRigidBody& body = *slot.body;
    body.setWorldTransform(pose);
    // A dynamic body jumps (keeping its velocity); a kinematic one sweeps, so that Bullet
    // gives it the velocity of the move and it pushes what it meets.
    if (!slot.rb->isKinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    world_->updateSingleAabb(&body);
    // Parts are shaped for their objects' world scale, which the body's object carries.
    for (ColliderSlot* part : slot.parts)
        if (part->collider->transform().lossyScale() != part->builtScale) part->watch.Forget();
}

bool PhysicsWorld::SyncColliderPose(ColliderSlot& slot) {
    const Collider& collider = *slot.collider;
    if (collider.center != slot.center || collider.isTrigger != slot.isTrigger || !SameBits(collider.Fields(), slot.fields))
        return false;  // built again from the new fields
    const GameObject& object = collider.gameObject();
    const GameObject* stopAt = slot.object ? nullptr : &slot.body->rb->gameObject();
    const PoseChange change = slot.watch.Check(object, stopAt);
    if (change == PoseChange::None) return true;
    // Only a new chain can bring it into or out of a body: bodies coming and going rehome
    // their colliders themselves.
    if (change == PoseChange::Reparented && NearestLiveBody(*slot.collider) != slot.body) return false;
    slot.watch.Capture(object, stopAt);
    const glm::vec3 scale = object.transform().lossyScale();
    if (scale != slot.builtScale) Reshape(slot, scale);  // a body's part rebuilds the body
    else if (!slot.object) MarkShapeDirty(*slot.body);   // moved within its body
    if (slot.object) PlaceStandalone(slot);
    return true;
}

void PhysicsWorld::Reshape(ColliderSlot& slot, const glm::vec3& scale) {
    std::unique_ptr<btCollisionShape> shape = slot.collider->BuildShape(scale);
    if (!shape) return;  // fields unchanged since they were accepted, so this does not happen
    std::unique_ptr<btCollisionShape> old = std::move(slot.shape);
    slot.shape = std::move(shape);
    slot.builtScale = scale;
    if (slot.object) {
        // Bullet keeps per-pair state made for the old shape: take the object out meanwhile.
        world_->removeCollisionObject(slot.object.get());
        slot.object->setCollisionShape(slot.shape.get());
        world_->addCollisionObject(slot.object.get(), slot.group, slot.mask);
    } else {
        RebuildBodyShape(*slot.body);  // before the old shape goes
    }
}

// ---------------------------------------------------------------- bodies

// The fields are compared with what the simulation was last given or gave back: glm and
// Bullet vectors round-trip exactly, so any difference is a change made by code.
void PhysicsWorld::ApplyBodyChanges(BodySlot& slot) {
    Rigidbody& rb = *slot.rb;
    btRigidBody& body = *slot.body;
    if (!(BodySettings{rb.mass, rb.isKinematic, rb.useGravity, rb.drag, rb.angularDrag} == slot.given)) ConfigureBody(slot);
    if (rb.hasPendingMove_) {
        rb.hasPendingMove_ = false;
        if (Finite(rb.pendingMove_)) {
            rb.transform().SetPosition(rb.pendingMove_);
            SyncBodyPose(slot);
        } else {
            log::Error("Rigidbody on '{}': MovePosition to a position that is not finite is ignored", rb.gameObject().path());
        }
    }
    if (rb.isKinematic) return;
    const glm::vec3 velocity = Checked(rb.velocity, "velocity", rb);
    if (velocity != slot.givenVelocity) {
        slot.givenVelocity = velocity;
        body.setLinearVelocity(ToBt(velocity));
        body.activate(true);
    }
    const glm::vec3 spin = Checked(rb.angularVelocity, "angularVelocity", rb);
    if (spin != slot.givenAngularVelocity) {
        slot.givenAngularVelocity = spin;
        body.setAngularVelocity(ToBt(spin));
        body.activate(true);
    }
    if (rb.pendingForce_ != glm::vec3(0.0f)) {
        if (Finite(rb.pendingForce_)) {
            body.applyCentralForce(ToBt(rb.pendingForce_));
            body.activate(true);
        } else {
            log::Error("Rigidbody on '{}': a force that is not finite is ignored", rb.gameObject().path());
        }
        rb.pendingForce_ = glm::vec3(0.0f);
    }
}

bool PhysicsWorld::WriteBack(BodySlot& slot, ParentSpace& space) {
    Rigidbody& rb = *slot.rb;
    if (rb.isKinematic) return false;  // follows its object instead
    const btRigidBody& body = *slot.body;
    const bool active = body.isActive();
    const bool written = active || slot.wasActive;  // a body that just fell asleep still moved in this step
    if (written) WritePose(slot, space);
    slot.wasActive = active;
    rb.velocity = slot.givenVelocity = ToGlm(body.getLinearVelocity());
    rb.angularVelocity = slot.givenAngularVelocity = ToGlm(body.getAngularVelocity());
    return written && !rb.gameObject().children().empty();
}

void PhysicsWorld::WritePose(BodySlot& slot, ParentSpace& space) {
    const btTransform& pose = slot.body->getWorldTransform();
    Transform& t = slot.rb->transform();
    space.Write(t, ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    space.Moved(t);
    slot.watch.Capture(slot.rb->gameObject());
}

// Bodies are simulated on their own, also below another body: one that a later write-back
// carried along with a body above it is put back where the simulation has it, round after
// round, one per level of bodies below bodies.
void PhysicsWorld::KeepCarriedBodiesInPlace(ParentSpace& space) {
    for (bool carried = true; carried;) {
        carried = false;
        for (auto& slot : bodies_) {
            if (slot->rb->isKinematic || !slot->watch.Changed(slot->rb->gameObject())) continue;
            WritePose(*slot, space);
            carried = true;
        }
    }
}

// ---------------------------------------------------------------- triggers

std::vector<PhysicsWorld::TriggerEntry> PhysicsWorld::CollectTriggerEntries() {
    std::vector<TriggerEntry> entries;
    triggerPairs_.BeginStep();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) continue;  // no trigger in it
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > 0.0f) continue;
            ColliderSlot* ca = SlotOf(a, point.m_index0);
            ColliderSlot* cb = SlotOf(b, point.m_index1);
            if (ca && cb && triggerPairs_.Touch(ca->id, cb->id)) entries.push_back({ca->collider, cb->collider});
        }
    }
    triggerPairs_.EndStep();
    return entries;
}

namespace {

bool Present(const Ref<Collider>& c) { return c && c->inWorld() && !c->gameObject().destroyed(); }

// OnTriggerEnter(other) on the live components of `self`'s object, and of its body's
// object when that is another one. Checked again before every call: a callback may
// deactivate or destroy either side.
void DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other, GameObject* bodyObject) {
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&self->gameObject())};
    if (bodyObject && bodyObject != &self->gameObject()) targets.emplace_back(bodyObject);
    for (const Ref<GameObject>& target : targets) {
        for (std::size_t i = 0; target && i < target->components().size(); ++i) {
            if (!Present(self) || !Present(other)) return;
            Component* c = target->components()[i].get();
            if (c->IsActiveAndEnabled()) World::Notify(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver(const std::vector<TriggerEntry>& entries) {
    for (const TriggerEntry& e : entries) {
        if (!Present(e.a) || !Present(e.b)) continue;
        GameObject* bodyA = e.a->slot_->body ? &e.a->slot_->body->rb->gameObject() : nullptr;
        GameObject* bodyB = e.b->slot_->body ? &e.b->slot_->body->rb->gameObject() : nullptr;
        DeliverTo(e.a, e.b, bodyA);
        if (Present(e.a) && Present(e.b)) DeliverTo(e.b, e.a, bodyB);
    }
}

}  // namespace gf
