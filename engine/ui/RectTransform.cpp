/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and a Transform position.
 * Setters change a field and then go through Apply to PlaceIn, which writes localPosition and
 * remembers what it wrote. The difference between the remembered and the current position is how a
 * move made directly on the Transform is noticed and folded into anchoredPosition. The corner and
 * rectangle queries start from ui::PlacementOf instead.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SafeArea.h"

namespace gf {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace ui {

Rect RectInParent(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                  const glm::vec2& sizeDelta, const Rect& parentRect) {
    // With anchors (0, 0) to (1, 1), a 200 x 100 parent and sizeDelta (-20, -10), the size is
    // (180, 90); a centred pivot then puts min at (-90, -45).
    const glm::vec2 size = (anchorMax - anchorMin) * parentRect.size + sizeDelta;
    return {-pivot * size, size};
}

glm::vec2 PivotInParent(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                        const glm::vec2& anchoredPosition, const Rect& parentRect) {
    const glm::vec2 low = parentRect.min + anchorMin * parentRect.size;
    const glm::vec2 high = parentRect.min + anchorMax * parentRect.size;
    // With a parent from -100 to 100 in x, anchors 0.5 and 1 and pivot 0.5, low is 0, high is 100
    // and the reference point is 50, to which anchoredPosition is added.
    return low + (high - low) * pivot + anchoredPosition;
}

}  // namespace ui

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    anchorMin = v;
    Apply(ParentRect());
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
    anchorMax = v;
    Apply(ParentRect());
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin = min;
    anchorMax = max;
    Apply(ParentRect());
}

void RectTransform::SetPivot(const glm::vec2& v) {
    pivot = v;
    Apply(ParentRect());
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
    anchoredPosition = v;
    // An explicit position replaces a pending move of the Transform.
    writtenPosition_ = glm::vec2(transform().localPosition);
    Apply(ParentRect());
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
    sizeDelta = v;
    Apply(ParentRect());
}

void RectTransform::SetSize(const glm::vec2& size) {
    // Solves the size rule for sizeDelta: a width of 150 with anchors 0 to 1 in a 200 wide parent
    // gives -50.
    sizeDelta = size - (anchorMax - anchorMin) * ParentRect().size;
    Apply(ParentRect());
}

void RectTransform::SetLocalPosition(const glm::vec2& p) {
    const Rect parent = ParentRect();
    // PivotInParent with a zero offset yields the reference point, so what remains is the
    // anchoredPosition that lands the pivot on p.
    SetAnchoredPosition(p - ui::PivotInParent(anchorMin, anchorMax, pivot, glm::vec2(0.0f), parent));
}

glm::vec2 RectTransform::EffectiveAnchoredPosition() const {
    // Before the first placement writtenPosition_ is no baseline, so localPosition must not be
    // read as a move.
    if (!placed_) return anchoredPosition;
    return anchoredPosition + (glm::vec2(transform().localPosition) - writtenPosition_);
}

Rect RectTransform::rect() const { return ui::PlacementOf(gameObject()).rect; }

Rect RectTransform::ParentRect() const {
    const GameObject* parent = gameObject().parent();
    // Without a parent the rectangle is empty and anchors add nothing to size or position.
    return parent ? ui::AreaFor(GetComponent<SafeArea>(), ui::PlacementOf(*parent)).rect : Rect{};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
    const ui::Placement p = ui::PlacementOf(gameObject());
    std::array<glm::vec2, 4> out = p.rect.Corners();
    for (glm::vec2& c : out) c = glm::vec2(p.toCanvas * glm::vec4(c, 0.0f, 1.0f));
    return out;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const ui::Placement p = ui::PlacementOf(gameObject());
    std::array<glm::vec2, 4> out = p.rect.Corners();
    for (glm::vec2& c : out) c = glm::vec2(p.ToScreen(c));
    return out;
}

Rect RectTransform::ScreenRect() const { return Rect::Bounding(ScreenCorners()); }

glm::vec2 RectTransform::ScreenCenter() const {
    const ui::Placement p = ui::PlacementOf(gameObject());
    return glm::vec2(p.ToScreen(p.rect.center()));
}

void RectTransform::Apply(const Rect& parentRect) {
    // A canvas root is placed by the canvas (screen) or by its own Transform (world).
    if (!Canvas::RootOn(gameObject())) PlaceIn(parentRect);
}

void RectTransform::PlaceIn(const Rect& parentRect) {
    // Must come before localPosition is overwritten, or a pending move would be lost. If 10 was
    // written and code moved x to 15, an anchoredPosition of 10 becomes 15; storing pos as the new
    // baseline below keeps those 5 units from being added again.
    anchoredPosition = EffectiveAnchoredPosition();
    const glm::vec2 pos = ui::PivotInParent(anchorMin, anchorMax, pivot, anchoredPosition, parentRect);
    transform().localPosition.x = pos.x;
    transform().localPosition.y = pos.y;
    writtenPosition_ = pos;
    placed_ = true;
}

}  // namespace gf
