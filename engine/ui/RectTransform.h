#pragma once
// Where a UI element sits inside its parent's rectangle, in canvas units.
//
// Anchors are fractions of the parent's rectangle ((0, 0) bottom-left, (1, 1) top-right).
// Equal anchors pin the element to a point of the parent; different ones stretch it with
// the parent. The element's size is the anchors' span plus sizeDelta. The pivot, in
// fractions of the element's own rectangle, sits at anchoredPosition from the anchors'
// reference point (the anchors' span blended by the pivot), and is the point the element
// scales and rotates about.
//
// Layout writes the pivot's place (relative to the parent's pivot) into the Transform's
// localPosition x and y (z is kept). A move of localPosition made by code is honoured: the
// next layout adds it to anchoredPosition. The Transform's localScale and localRotation
// apply to drawing and hit testing, so a scale of (-1, 1, 1) mirrors the element and its
// children about its pivot.
//
// An object inside a canvas without a RectTransform covers its parent's rectangle and is
// placed by its own Transform.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"

namespace gf {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};      // canvas units, anchors' reference point to pivot
    glm::vec2 sizeDelta{100.0f, 100.0f};   // canvas units added to the anchors' span

    static void Reflect(TypeBuilder<RectTransform>& t);

    // Setters place the element at once (its Transform follows); children follow at the
    // next layout (start of frame, before drawing, or ui::UpdateLayout).
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& v);
    void SetAnchoredPosition(const glm::vec2& v);
    void SetSizeDelta(const glm::vec2& v);
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(const glm::vec2& size);
    // Moves the pivot to this point of the parent's space (relative to the parent's pivot).
    void SetLocalPosition(const glm::vec2& p);

    // The anchoredPosition in effect, a pending move of the Transform included.
    glm::vec2 EffectiveAnchoredPosition() const;
    // Own rectangle relative to the pivot, in local canvas units (before localScale).
    Rect rect() const;
    // The parent's rectangle relative to its pivot (the canvas's own for a canvas root),
    // less the screen's insets with a SafeArea on this object.
    Rect ParentRect() const;
    // The root canvas above (or on) this object; nullptr when there is none.
    Canvas* canvas() const;

    // Corners bottom-left, top-left, top-right, bottom-right, after every scale and turn.
    // In the root canvas's units, origin at the canvas's bottom-left:
    std::array<glm::vec2, 4> CanvasCorners() const;
    // In screen pixels from the bottom-left (world-space canvases through the main camera):
    std::array<glm::vec2, 4> ScreenCorners() const;
    // Bounding box of the screen corners, in pixels.
    Rect ScreenRect() const;
    // Centre of the rectangle on screen, in pixels.
    glm::vec2 ScreenCenter() const;

    // Writes the pivot's place into the Transform now (the setters call it).
    void Apply(const Rect& parentRect);
    // The same for an element that roots no canvas (the layout pass's, which knows).
    void PlaceIn(const Rect& parentRect);

private:
    bool placed_ = false;          // Apply has written the Transform at least once
    glm::vec2 writtenPosition_{0.0f};  // localPosition x, y as Apply left it
};

namespace ui {

// Pure layout rule: the element's rectangle relative to its pivot, and the pivot's place
// relative to the parent's pivot, for a parent rectangle given relative to its pivot.
Rect RectInParent(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                  const glm::vec2& sizeDelta, const Rect& parentRect);
glm::vec2 PivotInParent(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                        const glm::vec2& anchoredPosition, const Rect& parentRect);

}  // namespace ui
}  // namespace gf
