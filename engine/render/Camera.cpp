/*
 * Converts points between world, viewport and screen space and builds the matrices for rendering.
 * Viewport coordinates run from 0 to 1 across the camera's rect, screen coordinates are in pixels,
 * and z carries the distance along the camera's forward axis through each conversion. World to
 * screen goes through CameraView, and the way back undoes the same steps in reverse. Enabled
 * cameras stand in a live list, from which the main one is picked.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Half the view's height and width at one unit of distance.
glm::vec2 HalfExtentsAtUnitDistance(const Camera& c) {
    // The field of view is vertical and in degrees: 90 gives a half height of 1, and at an aspect
    // of 2 a half width of 2.
    const float halfHeight = std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {halfHeight * c.aspect(), halfHeight};
}

}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("skyTop", &Camera::skyTop)
        .Field("skyHorizon", &Camera::skyHorizon)
        .Field("cullingMask", &Camera::cullingMask);
}

void Camera::OnEnable() { LiveList<Camera>::Add(*this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(*this); }

Camera* Camera::Main(World& world) {
    Camera* best = nullptr;
    for (Camera* c : LiveList<Camera>::In(world)) {
        if (c->gameObject().tag != "MainCamera") continue;
        // The lowest depth wins so the answer does not depend on enable order.
        if (!best || c->depth < best->depth) best = c;
    }
    // Null when no enabled camera carries the tag, so callers must check.
    return best;
}

float Camera::aspect() const {
    const float w = rect.z * float(screen::Width());
    const float h = rect.w * float(screen::Height());
    // An empty window or rect gives 1, which avoids a division by zero here and in the projections
    // that use the aspect.
    return (w > 0.0f && h > 0.0f) ? w / h : 1.0f;
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const float sw = float(screen::Width());
    const float sh = float(screen::Height());
    const float x = r.x * sw;
    const float y = r.y * sh;
    // The size is cut at the screen's edge: x 0.75 and width 0.5 on 800 pixels start at 600 and
    // keep 200, not 400.
    return {x, y, std::min(r.z * sw, sw - x), std::min(r.w * sh, sh - y)};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation only, so the object's scale does not distort the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our camera looks along +z; OpenGL's eye space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // The projection needs a near plane above zero and a far plane beyond it, or its depth terms
    // divide by zero. Near 0.3 with far 0.1 becomes 0.3 and 0.3003.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(glm::clamp(fieldOfView, 0.01f, 179.0f)), aspect(), nearPlane, farPlane);
}

CameraView Camera::view() const {
    const Transform& t = transform();
    return {t.position(), t.rotation(), HalfExtentsAtUnitDistance(*this), rect,
            {float(screen::Width()), float(screen::Height())}};
}

glm::vec3 CameraView::WorldToViewportPoint(const glm::vec3& world) const {
    // Undoes the camera's position and then its rotation, which leaves z as the distance in front
    // of the camera.
    const glm::vec3 local = glm::inverse(rotation) * (world - position);
    // A point level with the camera has no projection; it reads as the centre at distance 0
    // instead of dividing by zero.
    if (std::abs(local.z) < 1e-12f) return {0.5f, 0.5f, 0.0f};
    // Points behind the camera mirror through the centre, as a projection does.
    const glm::vec2 ndc{local.x / (local.z * halfExtents.x), local.y / (local.z * halfExtents.y)};
    // Moves -1..1 to 0..1. With half extents of 1, the local point (1, 0, 2) has ndc (0.5, 0) and
    // becomes (0.75, 0.5, 2).
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 CameraView::ViewportToScreenPoint(const glm::vec3& viewport) const {
    // With rect x 0.5 and width 0.5 on 800 pixels, viewport x 0.5 lands at 600.
    return {(rect.x + viewport.x * rect.z) * screenSize.x, (rect.y + viewport.y * rect.w) * screenSize.y, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const { return view().WorldToViewportPoint(world); }

// The inverse of WorldToViewportPoint, with viewport.z as the distance ahead. At z 0 every x and y
// gives the camera's own position.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    const glm::vec2 half = HalfExtentsAtUnitDistance(*this);
    const glm::vec2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    const glm::vec3 local{ndc.x * half.x * viewport.z, ndc.y * half.y * viewport.z, viewport.z};
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return view().ViewportToScreenPoint(viewport);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screenPoint) const {
    const float sw = float(screen::Width());
    const float sh = float(screen::Height());
    // A rect of zero size is divided by 1 instead, so the result stays finite.
    const float w = rect.z != 0.0f ? rect.z : 1.0f;
    const float h = rect.w != 0.0f ? rect.w : 1.0f;
    return {(screenPoint.x / sw - rect.x) / w, (screenPoint.y / sh - rect.y) / h, screenPoint.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const CameraView v = view();
    return v.ViewportToScreenPoint(v.WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // Two points on one line of sight, one unit of depth apart, give the direction. The ray starts
    // on the near plane, not at the camera, and the caller's z is ignored.
    const glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const glm::vec3 atOne = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    // Away from the centre the two points are more than one unit apart, hence the normalize.
    return {onNear, glm::normalize(atOne - onNear)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

}  // namespace gf
