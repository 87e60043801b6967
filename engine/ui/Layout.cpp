/*
 * Computes where elements lie and converts between their local space, the canvas and the screen.
 * RootPlacement starts a chain at a root canvas, AreaFor trims the parent's rectangle for a
 * SafeArea, and ChildPlacement adds one level. PlacementOf climbs the parents to do this for a
 * single object, while LayoutPass leaves the whole world to LayoutTree, which uses the same
 * functions.
 */
#include "engine/ui/Layout.h"

#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/internal/LayoutTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace gf::ui {

Placement RootPlacement(Canvas& canvas) {
    Placement p;
    p.canvas = &canvas;
    p.rect = canvas.rect();
    // Shifts the canvas's lower-left corner to the origin: with rect.min at (-960, -540), that
    // corner maps to (0, 0).
    p.toCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(-p.rect.min, 0.0f));
    return p;
}

Placement ChildPlacement(const GameObject& child, const RectTransform* rt, const Placement& parent) {
    Placement p;
    p.canvas = parent.canvas;
    const Transform& t = child.transform();
    glm::vec3 position = t.localPosition;
    // A RectTransform decides x and y through its anchors; z, rotation and scale still come from
    // the Transform.
    if (rt) {
        p.rect = RectInParent(rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, parent.rect);
        const glm::vec2 pivot =
            PivotInParent(rt->anchorMin, rt->anchorMax, rt->pivot, rt->EffectiveAnchoredPosition(), parent.rect);
        position.x = pivot.x;
        position.y = pivot.y;
    } else {
        // Without a RectTransform the object takes the parent's rectangle, measured from its own
        // position: a parent minimum of (-50, -50) and a position of (10, 0) give (-60, -50).
        p.rect = {parent.rect.min - glm::vec2(position), parent.rect.size};
    }
    glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(t.localRotation);
    // Points are scaled, then rotated, then moved into the parent's space; another order would
    // scale or turn the offset as well.
    p.toCanvas = parent.toCanvas * glm::scale(local, t.localScale);
    return p;
}

glm::vec3 Placement::ToScreen(const glm::vec2& local) const {
    if (!canvas) return glm::vec3(0.0f);
    return ToScreen(local, canvas->screenMapping());
}

glm::vec3 Placement::ToScreen(const glm::vec2& local, const ScreenMapping& mapping) const {
    return mapping.ToScreen(glm::vec3(toCanvas * glm::vec4(local, 0.0f, 1.0f)));
}

bool Placement::ScreenToLocal(const glm::vec2& pixel, glm::vec2& local) const {
    glm::vec2 c;
    if (!canvas || !canvas->ScreenToCanvas(pixel, c)) return false;
    // Elements lie in their canvas's plane: invert the 2D part of the matrix.
    const glm::mat2 a{glm::vec2(toCanvas[0]), glm::vec2(toCanvas[1])};
    // An element scaled to nothing or turned edge-on has no inverse, so no local point can be
    // given.
    const float det = glm::determinant(a);
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(a) * (c - glm::vec2(toCanvas[3]));
    return true;
}

Rect Placement::ScreenBounds() const {
    // A rotated element can have any corner outermost, so all four are mapped.
    std::array<glm::vec2, 4> corners = rect.Corners();
    for (glm::vec2& c : corners) c = glm::vec2(ToScreen(c));
    return Rect::Bounding(corners);
}

Placement PlacementOf(const GameObject& object) {
    // The climb ends here; a chain that runs out of parents first yields a null canvas, which
    // callers must test.
    if (Canvas* canvas = Canvas::RootOn(object)) return RootPlacement(*canvas);
    const GameObject* parent = object.parent();
    if (!parent) return {};
    const Placement above = PlacementOf(*parent);
    if (!above.canvas) return {};
    return ChildPlacement(object, object.GetComponent<RectTransform>(), AreaFor(object.GetComponent<SafeArea>(), above));
}

Placement AreaFor(const SafeArea* safe, const Placement& parent) {
    if (!safe || !safe->IsActiveAndEnabled() || !parent.canvas || parent.canvas->worldSpace()) return parent;
    const screen::Insets insets = screen::SafeInsets();
    if (insets == screen::Insets{}) return parent;
    // The difference between two neighbouring pixels, taken back to local space, gives the size of
    // a pixel in parent units.
    glm::vec2 origin, onePixel;
    if (!parent.ScreenToLocal(glm::vec2(0.0f), origin) || !parent.ScreenToLocal(glm::vec2(1.0f), onePixel)) return parent;
    // What of each inset the parent reaches into, pixels: a parent clear of it gives up
    // nothing, one reaching past the screen's edge (sliding in) the inset's whole width.
    const Rect bounds = parent.ScreenBounds();
    const glm::vec2 screenSize{float(screen::Width()), float(screen::Height())};
    // With an inset of 40, a clearance of 10 leaves an overlap of 30, a clearance of 60 leaves 0,
    // and a parent 20 past the edge gives 40.
    auto overlap = [](int inset, float clearance) { return glm::clamp(float(inset) - clearance, 0.0f, float(inset)); };
    const glm::vec2 lowPixels(overlap(insets.left, bounds.min.x), overlap(insets.bottom, bounds.min.y));
    const glm::vec2 highPixels(overlap(insets.right, screenSize.x - bounds.max().x), overlap(insets.top, screenSize.y - bounds.max().y));
    const glm::vec2 perPixel = onePixel - origin;  // parent units per screen pixel; negative where it is mirrored
    glm::vec2 low = lowPixels * glm::abs(perPixel);
    glm::vec2 high = highPixels * glm::abs(perPixel);
    // On a mirrored axis the screen's left or bottom side is the rectangle's high side, so the two
    // cuts change places.
    for (int axis = 0; axis < 2; ++axis)
        if (perPixel[axis] < 0.0f) std::swap(low[axis], high[axis]);
    Placement area = parent;
    // Only the rectangle shrinks; the matrix, and so the parent's pivot, stays put.
    area.rect.min += low;
    area.rect.size = glm::max(parent.rect.size - low - high, glm::vec2(0.0f));
    return area;
}

glm::vec3 WorldPivotOf(const GameObject& object) {
    const Placement p = PlacementOf(object);
    if (!p.canvas || !p.canvas->worldSpace()) return object.transform().position();
    const glm::vec3 onCanvas(p.toCanvas * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Undoes RootPlacement's shift, since LocalToWorld expects coordinates from the canvas's own
    // pivot rather than its corner.
    const glm::vec3 local(glm::vec2(onCanvas) + p.canvas->rect().min, onCanvas.z);
    return glm::vec3(p.canvas->transform().LocalToWorld() * glm::vec4(local, 1.0f));
}

const std::vector<DrawnGraphic>& LayoutPass(World& world) { return LayoutTree::Of(world).Pass(world); }

void UpdateLayout(World& world) { LayoutPass(world); }

}  // namespace gf::ui
