// Rays against the world's colliders.
#include <algorithm>
#include <cmath>
#include <limits>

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
constexpr float kInfinity = std::numeric_limits<float>::infinity();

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
// Inlined: it is most of a ray's own work, and its arguments stay in registers.
[[gnu::always_inline]] inline bool MakeSpan(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaySpan& span) {
    glm::vec3 along = direction;
    float len = glm::length(along);
    // So a finite length stands for three finite components, and one test checks them.
    if (!(len < kInfinity) && Finite(along)) {
        along /= std::max({std::abs(along.x), std::abs(along.y), std::abs(along.z)});  // its square overflowed
        len = glm::length(along);
    }
    if (!(len > 1e-6f && len < kInfinity) || !Finite(origin) || !(maxDistance >= 0.0f)) {
        ReportBadRay(origin, direction, maxDistance);
        return false;
    }
    if (maxDistance == 0.0f) return false;
    span.length = std::min(maxDistance, kLongestRay);
    span.from = ToBt(origin);
    span.to = ToBt(origin + along / len * span.length);
    return true;
}

// Finds which collider a Bullet hit stands for and lets the filter judge it. It judges hits
// only, not every box the ray passes: those are nearly always accepted, and a hit turned
// away is looked past.
class FilteredRay : public btCollisionWorld::RayResultCallback {
public:
    FilteredRay(const PhysicsWorld& physics, const RayFilter& filter) : physics_(physics), filter_(filter) {}

protected:

    // nullptr when the filter turns the hit away.
    ColliderSlot* Judge(const btCollisionWorld::LocalRayResult& result) const {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = physics_.SlotOf(result.m_collisionObject, child);
        return slot && filter_.Accepts(*slot) ? slot : nullptr;
    }
    static btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
        return normalInWorldSpace ? result.m_hitNormalLocal
                                  : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    }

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
}

class NearestRay final : public FilteredRay {
public:
    using FilteredRay::FilteredRay;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderSlot* slot = Judge(result);
        if (!slot) return m_closestHitFraction;  // look further
        nearest = slot;
        normal = WorldNormal(result, normalInWorldSpace);
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction = result.m_hitFraction;  // only nearer ones from now on
    }
    ColliderSlot* nearest = nullptr;
    btVector3 normal;
};

class EveryRay final : public FilteredRay {
public:
    EveryRay(const PhysicsWorld& physics, const RayFilter& filter, const RaySpan& span)
        : FilteredRay(physics, filter), span_(span) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (ColliderSlot* slot = Judge(result)) {
            m_collisionObject = result.m_collisionObject;
            FillHit(hits.emplace_back(), *slot, span_, result.m_hitFraction, WorldNormal(result, normalInWorldSpace));
        }
        return m_closestHitFraction;  // stays 1: the whole ray is searched
    }
    std::vector<RaycastHit> hits;

private:
    RaySpan span_;
};

}  // namespace

GameObject* RaycastHit::gameObject() const {
    const Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

GameObject* RaycastHit::rigidbodyObject() const {
    const Collider* c = collider.get();
    if (!c) return nullptr;
    const Rigidbody* body = c->attachedRigidbody();
    return body ? &body->gameObject() : &c->gameObject();
}

std::optional<RaycastHit> Raycast(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    RaySpan span;
    if (!physics || !MakeSpan(origin, direction, maxDistance, span)) return std::nullopt;
    physics->PrepareQuery();
    NearestRay ray(*physics, RayFilter{layerMask, hitTriggers});
    physics->world_->rayTest(span.from, span.to, ray);
    if (!ray.nearest) return std::nullopt;
    std::optional<RaycastHit> hit(std::in_place);
    FillHit(*hit, *ray.nearest, span, ray.m_closestHitFraction, ray.normal);
    return hit;
}

std::vector<RaycastHit> RaycastAll(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    RaySpan span;
    if (!physics || !MakeSpan(origin, direction, maxDistance, span)) return {};
    physics->PrepareQuery();
    EveryRay ray(*physics, RayFilter{layerMask, hitTriggers}, span);
    physics->world_->rayTest(span.from, span.to, ray);
    std::sort(ray.hits.begin(), ray.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(ray.hits);
}

}  // namespace gf
