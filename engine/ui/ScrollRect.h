#pragma once
// A scroll view: dragging moves the content inside the viewport (its own rectangle when
// no viewport is set), kept so that the content covers the viewport (content smaller than
// the viewport stays at its top-left). After a drag the content glides on and slows down
// (inertia). The content is expected to be a child of the viewport, or below it without
// scale or turn in between.
//
// normalizedPosition per axis: 0 shows the content's left / bottom edge, 1 its right / top.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace gf {

class RectTransform;

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second

    static void Reflect(TypeBuilder<ScrollRect>& t);

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Canvas units per second of the gliding content.
    const glm::vec2& velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void OnLateUpdate() override;

private:
    RectTransform* ViewportRect() const;
    // Content bounds in the viewport's space (relative to its pivot).
    Rect ContentBounds() const;
    // Moves the content by an offset in the viewport's space, limited to its range.
    void MoveContent(glm::vec2 offset);
    glm::vec2 AllowedOffset(const glm::vec2& offset) const;

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
    glm::vec2 lastDragLocal_{0.0f};
    double lastDragTime_ = 0.0;
};

}  // namespace gf
