/*
 * Places UI canvases on the screen and converts points between canvas units and pixels. A
 * screen-space canvas needs only ScaleFactor for this, while a world-space one goes through its
 * transform and the main camera. screenMapping gathers those inputs as values for ToScreen, and
 * ScreenToCanvas goes the other way by casting a ray. Enabled canvases register themselves in a
 * LiveList, from which LiveIn reads.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"
#include "engine/ui/RectTransform.h"

namespace gf {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::OnEnable() { LiveList<Canvas>::Add(*this); }
void Canvas::OnDisable() { LiveList<Canvas>::Remove(*this); }

std::span<Canvas* const> Canvas::LiveIn(const World& world) { return LiveList<Canvas>::In(world); }

bool Canvas::DrawsBefore(const Canvas& other) const {
    // When just one of the two is in world space, that one draws first, whatever the sorting
    // orders say.
    if (worldSpace() != other.worldSpace()) return worldSpace();
    if (sortingOrder != other.sortingOrder) return sortingOrder < other.sortingOrder;
    return CreatedBefore(other);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOn(const GameObject& object) {
    Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

float Canvas::ScaleFactor() const {
    if (worldSpace()) return 1.0f;
    float scale = scaleFactor;
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        const glm::vec2 screenSize{float(screen::Width()), float(screen::Height())};
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f && screenSize.y > 0.0f) {
            const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            const float logWidth = std::log2(screenSize.x / referenceResolution.x);
            const float logHeight = std::log2(screenSize.y / referenceResolution.y);
            // Blending logarithms treats doubling and halving evenly. With an 800x600 reference, a
            // 1600x600 screen and match 0.5, the logs are 1 and 0, giving 2^0.5, about 1.41.
            scale = std::exp2(logWidth + (logHeight - logWidth) * match);
        } else {
            scale = 0.0f;  // reported below
        }
    }
    // rect and ScreenToCanvas divide by the result, so only a finite scale above 0 may leave here;
    // NaN fails the comparison too.
    if (scale > 0.0f && std::isfinite(scale)) return scale;
    if (!reportedBadScale_) {
        reportedBadScale_ = true;
        log::Error("Canvas '{}': referenceResolution and scaleFactor must be above 0; drawn at scale 1",
                   gameObject().path());
    }
    return 1.0f;
}

Rect Canvas::rect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    glm::vec2 size(0.0f);
    if (worldSpace()) {
        if (rt) size = rt->sizeDelta;
    } else {
        // A 1920x1080 screen at scale 2 is 960x540 canvas units.
        size = glm::vec2(float(screen::Width()), float(screen::Height())) / ScaleFactor();
    }
    return {-pivot * size, size};
}

Camera* Canvas::eventCamera() const { return Camera::Main(world()); }

ScreenMapping Canvas::screenMapping() const {
    // Fields the chosen space does not use keep their defaults, so they cannot make two otherwise
    // equal mappings differ.
    ScreenMapping m;
    if (!worldSpace()) {
        m.scale = ScaleFactor();
        return m;
    }
    const Camera* camera = eventCamera();
    if (!camera) {
        m.space = ScreenMapping::Space::Unseen;
        return m;
    }
    m.space = ScreenMapping::Space::World;
    m.rectMin = rect().min;
    m.toWorld = transform().LocalToWorld();
    m.camera = camera->view();
    return m;
}

glm::vec3 ScreenMapping::ToScreen(const glm::vec3& canvasPoint) const {
    switch (space) {
        case Space::Screen: return glm::vec3(glm::vec2(canvasPoint) * scale, 0.0f);
        case Space::Unseen: return {0.0f, 0.0f, -1.0f};
        case Space::World: break;
    }
    // Canvas points count from the bottom-left corner but local space from the pivot. For a
    // 400x200 canvas with a centred pivot, (0, 0) becomes (-200, -100).
    const glm::vec3 local(glm::vec2(canvasPoint) + rectMin, canvasPoint.z);
    const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local, 1.0f));
    return camera.ViewportToScreenPoint(camera.WorldToViewportPoint(world));
}

bool Canvas::ScreenToCanvas(const glm::vec2& pixel, glm::vec2& canvasPoint) const {
    if (!worldSpace()) {
        canvasPoint = pixel / ScaleFactor();
        return true;
    }
    const Camera* camera = eventCamera();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(pixel, 0.0f));
    // Intersect in the canvas's local space, where its plane is z = 0.
    const glm::mat4 toLocal = transform().WorldToLocal();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // The w of 0 keeps the canvas's translation out of the direction; the origin above is a point
    // and takes it with w = 1.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    // A ray almost parallel to the plane has no usable hit, and dividing by its z would blow up.
    if (std::abs(direction.z) < 1e-9f) return false;
    const float t = -origin.z / direction.z;
    // A negative t puts the plane behind the ray's origin. With origin z -10 and direction z 2, t
    // is 5 and the hit counts.
    if (t < 0.0f) return false;
    // Subtracting the rectangle's minimum undoes the shift made in ToScreen, giving units from the
    // bottom-left corner. The point may lie outside the rectangle, as only the plane is tested.
    canvasPoint = glm::vec2(origin + direction * t) - rect().min;
    return true;
}

}  // namespace gf
