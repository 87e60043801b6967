// Rays against the world's colliders.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace gf {
namespace {

// Longer rays lose Bullet's float precision for nothing: no level is that large.
constexpr float kLongestRay = 1.0e5f;

struct RayFilter {
    std::uint32_t layerMask;
    bool hitTriggers;

    bool Accepts(const ColliderSlot& slot) const {
        const Collider& c = *slot.collider;
        if (c.isTrigger && !hitTriggers) return false;
        const int layer = c.gameObject().layer;
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return false;
        return !c.gameObject().destroyed();  // still in the world until the end of the frame
    }
};

// A validated ray: from, to and the length between.
struct RaySpan {
    btVector3 from, to;
    float length = 0.0f;
};

[[gnu::cold, gnu::noinline]] void ReportBadRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    if (!Finite(origin) || !Finite(direction) || !(glm::length(direction) > 1e-6f))
        log::Error("ray cast from ({}, {}, {}) along ({}, {}, {}): the origin and a non-zero direction must be finite; it hits nothing",
                   origin.x, origin.y, origin.z, direction.x, direction.y, direction.z);
    else
        log::Error("ray cast with maximum distance {}: it must be 0 or more; it hits nothing", maxDistance);
}

// False, logged, for a ray that cannot be cast; false, silent, for one of length 0.
bool MakeSpan(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaySpan& span) {
    const float len = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(len > 1e-6f) || !(maxDistance >= 0.0f)) {
        ReportBadRay(origin, direction, maxDistance);
        return false;
    }
    if (maxDistance == 0.0f) return false;
    span.length = std::min(maxDistance, kLongestRay);
    span.from = ToBt(origin);
    span.to = ToBt(origin + direction / len * span.length);
    return true;
}

// Resolves which collider a Bullet hit stands for and lets the filter judge it.
template <class Base>
class FilteredRay : public Base {
public:
    FilteredRay(const PhysicsWorld& physics, const RayFilter& filter, const RaySpan& span)
        : Base(span.from, span.to), physics_(physics), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Base::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body's parts are judged one by one as they are hit.
        if (object->getUserIndex() != int(SlotKind::Collider)) return true;
        return filter_.Accepts(*static_cast<const ColliderSlot*>(object->getUserPointer()));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = physics_.SlotOf(result.m_collisionObject, child);
        if (!slot || !filter_.Accepts(*slot)) return this->m_closestHitFraction;  // look further
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Record(*slot, result.m_hitFraction, normal);
        return Base::addSingleResult(result, normalInWorldSpace);
    }

    virtual void Record(ColliderSlot& slot, btScalar fraction, const btVector3& normal) = 0;

private:
    const PhysicsWorld& physics_;
    RayFilter filter_;
};

void FillHit(RaycastHit& hit, const ColliderSlot& slot, const RaySpan& span, btScalar fraction, const btVector3& normal) {
    hit.point = ToGlm(span.from.lerp(span.to, fraction));
    const glm::vec3 n = ToGlm(normal);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : n;
    hit.distance = float(fraction) * span.length;
    hit.collider = slot.collider;
    hit.gameObject = &slot.collider->gameObject();
    hit.rigidbodyObject = slot.body ? Ref<GameObject>(&slot.body->rb->gameObject()) : hit.gameObject;
}

class NearestRay : public FilteredRay<btCollisionWorld::ClosestRayResultCallback> {
public:
    using FilteredRay::FilteredRay;
    void Record(ColliderSlot& slot, btScalar, const btVector3& normal) override {
        nearest = &slot;
        nearestNormal = normal;
    }
    ColliderSlot* nearest = nullptr;
    btVector3 nearestNormal;
};

class EveryRay : public FilteredRay<btCollisionWorld::AllHitsRayResultCallback> {
public:
    EveryRay(const PhysicsWorld& physics, const RayFilter& filter, const RaySpan& span)
        : FilteredRay(physics, filter, span), span_(span) {}
    void Record(ColliderSlot& slot, btScalar fraction, const btVector3& normal) override {
        FillHit(hits.emplace_back(), slot, span_, fraction, normal);
    }
    std::vector<RaycastHit> hits;

private:
    RaySpan span_;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
    std::optional<RaycastHit> hit;
    RaySpan span;
    if (!MakeSpan(origin, direction, maxDistance, span)) return hit;
    PrepareQuery();
    NearestRay ray(*this, RayFilter{layerMask, hitTriggers}, span);
    world_->rayTest(span.from, span.to, ray);
    if (ray.nearest) FillHit(hit.emplace(), *ray.nearest, span, ray.m_closestHitFraction, ray.nearestNormal);
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) {
    RaySpan span;
    if (!MakeSpan(origin, direction, maxDistance, span)) return {};
    PrepareQuery();
    EveryRay ray(*this, RayFilter{layerMask, hitTriggers}, span);
    world_->rayTest(span.from, span.to, ray);
    std::sort(ray.hits.begin(), ray.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(ray.hits);
}

}  // namespace gf
