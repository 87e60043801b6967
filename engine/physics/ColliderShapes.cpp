/*
 * Turns collider fields into Bullet shapes. Each BuildShape first refuses unusable fields, logging
 * why and returning null, then works the object's scale into the dimensions and hands the caller a
 * shape it owns. Fields packs the values that matter into four floats, so a later change shows up
 * as a difference; a mesh gives only its point count.
 */
#include "engine/physics/ColliderShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/MeshSource.h"
#include "engine/scene/GameObject.h"

namespace gf {
namespace {

// Bullet's default margin (0.04) would round off small bottles: keep it well inside.
constexpr float kMaxMargin = 0.04f;
constexpr float kHullMargin = 0.005f;  // hulls grow by their margin, so keep it thin
// An object scaled to nothing keeps a sliver of a shape rather than a degenerate one.
constexpr float kMinScale = 1e-4f;

// Sizes have no sign, so mirroring is dropped: (-2, 0, 1) becomes (2, 0.0001, 1).
glm::vec3 UsableScale(const glm::vec3& scale) { return glm::max(glm::abs(scale), glm::vec3(kMinScale)); }
// Points follow a mirrored scale too.
glm::vec3 SignedUsableScale(const glm::vec3& scale) {
    // Here (-2, 0, 1) becomes (-2, 0.0001, 1): the sign returns after the minimum is applied, and
    // zero counts as positive.
    glm::vec3 out = UsableScale(scale);
    for (int i = 0; i < 3; ++i)
        if (scale[i] < 0.0f) out[i] = -out[i];
    return out;
}

// NaN and infinity fail too, so neither gets into a shape's dimensions.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool Positive(const glm::vec3& v) { return Positive(v.x) && Positive(v.y) && Positive(v.z); }

// Boxes and cylinders keep their margin inside the extents; it must fit the smallest one.
template <class Shape>
std::unique_ptr<btCollisionShape> WithFittedMargin(std::unique_ptr<Shape> shape, float smallestHalfExtent) {
    // A smallest half extent of 0.05 gets a margin of 0.01; from 0.2 upwards the margin stays at
    // 0.04.
    shape->setMargin(std::min(kMaxMargin, 0.2f * smallestHalfExtent));
    return shape;
}

float Largest(float a, float b) { return std::max(a, b); }

}  // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Base<Collider>().Field("size", &BoxCollider::size); }

// Unused entries stay 0 so that they never look like a change.
Collider::ShapeFields BoxCollider::Fields() const { return {size.x, size.y, size.z, 0.0f}; }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    if (!Positive(size)) {
        log::Error("{}: size must be positive, got ({}, {}, {}); it does not collide", Describe(), size.x, size.y, size.z);
        return nullptr;
    }
    // Bullet takes half extents: an edge of 2 at scale 3 gives 3.
    const glm::vec3 half = 0.5f * size * UsableScale(scale);
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    return WithFittedMargin(std::move(box), std::min({half.x, half.y, half.z}));
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("radius", &SphereCollider::radius);
}

Collider::ShapeFields SphereCollider::Fields() const { return {radius, 0.0f, 0.0f, 0.0f}; }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    if (!Positive(radius)) {
        log::Error("{}: radius must be positive, got {}; it does not collide", Describe(), radius);
        return nullptr;
    }
    const glm::vec3 s = UsableScale(scale);
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
    // gives 1.5. No margin is fitted, since Bullet treats a sphere's whole radius as its margin.
    return std::make_unique<btSphereShape>(radius * std::max({s.x, s.y, s.z}));
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

// The axis is included, so turning the capsule counts as a change even when its sizes stay the
// same.
Collider::ShapeFields CapsuleCollider::Fields() const { return {radius, height, float(direction), 0.0f}; }

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    if (!Positive(radius) || !Positive(height)) {
        log::Error("{}: radius and height must be positive, got {} and {}; it does not collide", Describe(), radius, height);
        return nullptr;
    }
    // direction indexes the scale vector below, so a value outside 0..2 must stop here.
    if (direction < 0 || direction > 2) {
        log::Error("{}: direction must be 0 (x), 1 (y) or 2 (z), got {}; it does not collide", Describe(), direction);
        return nullptr;
    }
    const glm::vec3 s = UsableScale(scale);
    // The two axes other than the height's make up the round section, and the larger scale wins.
    const float across = direction == 0 ? Largest(s.y, s.z) : direction == 1 ? Largest(s.x, s.z) : Largest(s.x, s.y);
    // Bullet wants the length between the cap centres, while height runs end to end, so both caps
    // are taken off. Radius 0.5 and height 2 at scale 1 leave 1; with the section scaled by 3, r
    // is 1.5 and 2 - 3 is raised to 0, giving a sphere 3 across.
    const float r = radius * across;
    // A capsule shorter than its two caps is a sphere.
    const float straight = std::max(0.0f, height * s[direction] - 2.0f * r);
    if (direction == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (direction == 1) return std::make_unique<btCapsuleShape>(r, straight);
    return std::make_unique<btCapsuleShapeZ>(r, straight);
}

void CylinderCollider::Reflect(TypeBuilder<CylinderCollider>& t) {
    t.Base<Collider>().Field("radius", &CylinderCollider::radius).Field("height", &CylinderCollider::height);
}

Collider::ShapeFields CylinderCollider::Fields() const { return {radius, height, 0.0f, 0.0f}; }

std::unique_ptr<btCollisionShape> CylinderCollider::BuildShape(const glm::vec3& scale) const {
    if (!Positive(radius) || !Positive(height)) {
        log::Error("{}: radius and height must be positive, got {} and {}; it does not collide", Describe(), radius, height);
        return nullptr;
    }
    const glm::vec3 s = UsableScale(scale);
    const float r = radius * Largest(s.x, s.z);
    const float halfHeight = 0.5f * height * s.y;
    // btCylinderShape stands along y and takes half extents, hence r on both x and z.
    auto cylinder = std::make_unique<btCylinderShape>(btVector3(r, halfHeight, r));
    return WithFittedMargin(std::move(cylinder), std::min(r, halfHeight));
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) { t.Base<Collider>().Field("points", &MeshCollider::points); }

// Points set on the collider win over any mesh; otherwise the first MeshSource among the object's
// components supplies them. An empty result is left for BuildShape to report.
std::vector<glm::vec3> MeshCollider::HullPoints() const {
    if (!points.empty()) return points;
    for (const auto& c : gameObject().components())
        if (const auto* source = dynamic_cast<const MeshSource*>(c.get())) return source->CollisionPoints();
    return {};
}

Collider::ShapeFields MeshCollider::Fields() const { return {float(points.size()), 0.0f, 0.0f, 0.0f}; }

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    const std::vector<glm::vec3> hull = HullPoints();
    if (hull.empty()) {
        log::Error("{}: no points and no mesh on the object to take them from; it does not collide", Describe());
        return nullptr;
    }
    const glm::vec3 s = SignedUsableScale(scale);
    auto shape = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : hull) {
        if (!Finite(p)) {
            log::Error("{}: a point is not a finite number; it does not collide", Describe());
            // One bad point refuses the whole hull, and the partly filled shape is freed on
            // return.
            return nullptr;
        }
        // The scale, mirroring included, is baked into the points. Passing false puts off the
        // bounds update, which then runs once after the loop instead of for every point.
        shape->addPoint(ToBt(p * s), false);
    }
    shape->recalcLocalAabb();
    // Four points are the fewest that can enclose a volume, so smaller sets are left as given.
    if (hull.size() > 4) shape->optimizeConvexHull();  // keeps only the hull's corners
    shape->setMargin(kHullMargin);
    return shape;
}

}  // namespace gf
