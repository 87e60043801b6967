/*
 * Scrolls content inside a viewport by drag, by glide and by normalized position. Drag handlers
 * convert the finger to viewport space, move the content by the allowed part of the movement and
 * keep a smoothed velocity. Once the drag ends, OnLateUpdate spends that velocity frame by frame.
 * Both paths pass through AllowedOffset for the limits and MoveContent for the move, while
 * SetNormalizedPosition computes its own limited offset and stops the glide.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace gf {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

RectTransform* ScrollRect::ViewportRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = ViewportRect();
    const RectTransform* c = content.get();
    if (!view || !c) return {};
    const ui::Placement vp = ui::PlacementOf(view->gameObject());
    const ui::Placement cp = ui::PlacementOf(c->gameObject());
    // Goes from content space to canvas space and back down into the viewport's, so the result
    // compares directly with view->rect().
    const glm::mat4 toView = glm::inverse(vp.toCanvas) * cp.toCanvas;
    std::array<glm::vec2, 4> corners = cp.rect.Corners();
    for (glm::vec2& c : corners) c = glm::vec2(toView * glm::vec4(c, 0.0f, 1.0f));
    return Rect::Bounding(corners);
}

glm::vec2 ScrollRect::AllowedOffset(const glm::vec2& offset) const {
    const RectTransform* view = ViewportRect();
    if (!view || !content) return glm::vec2(0.0f);
    const Rect bounds = ContentBounds();
    const Rect v = view->rect();
    const bool enabled[2] = {horizontal, vertical};
    glm::vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        if (bounds.size[a] <= v.size[a]) {
            // Smaller than the viewport: pinned to the left (x) or the top (y).
            out[a] = a == 0 ? v.min[a] - bounds.min[a] : v.max()[a] - bounds.max()[a];
        } else {
            const float wanted = enabled[a] ? offset[a] : 0.0f;
            // The bounds are the offsets that align the far edges and the near edges. A viewport 0
            // to 100 over content 0 to 300 allows -200 to 0. Content being larger here keeps the
            // lower bound below the upper. A disabled axis asks for 0 but is still brought back
            // into range.
            out[a] = glm::clamp(wanted, v.max()[a] - bounds.max()[a], v.min[a] - bounds.min[a]);
        }
    }
    return out;
}

void ScrollRect::MoveContent(glm::vec2 offset) {
    RectTransform* c = content.get();
    if (!c || offset == glm::vec2(0.0f)) return;
    // Applies the offset as given, so callers limit it first. Starting from the effective position
    // keeps a pending move of the Transform.
    c->SetAnchoredPosition(c->EffectiveAnchoredPosition() + offset);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = ViewportRect();
    if (!view || !content) return glm::vec2(0.0f);
    const Rect bounds = ContentBounds();
    const Rect v = view->rect();
    glm::vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float range = bounds.size[a] - v.size[a];
        // Content from -50 to 250 in a viewport 0 to 100 has range 200 and reads 0.25. An axis on
        // which the content fits reads 0, which also avoids dividing by zero.
        if (range > 0.0f) out[a] = (v.min[a] - bounds.min[a]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& position) {
    const RectTransform* view = ViewportRect();
    if (!view || !content) return;
    const Rect bounds = ContentBounds();
    const Rect v = view->rect();
    glm::vec2 offset(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float range = bounds.size[a] - v.size[a];
        // Inverse of normalizedPosition: with range 200 and content starting at 0, position 0.5
        // needs the content's min at -100, so the offset is -100. The horizontal and vertical
        // switches are not consulted here.
        if (range > 0.0f) offset[a] = (v.min[a] - glm::clamp(position[a], 0.0f, 1.0f) * range) - bounds.min[a];
    }
    MoveContent(offset);
    StopMovement();
}

// Reads the other axis back and sets it again; the glide stops on both axes.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

namespace {
bool PointerInViewport(const RectTransform* view, const glm::vec2& pixel, glm::vec2& local) {
    return view && ui::PlacementOf(view->gameObject()).ScreenToLocal(pixel, local);
}
}  // namespace

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    // From where the finger was a frame ago, so the movement that began the drag counts.
    if (!content || !PointerInViewport(ViewportRect(), event.position - event.delta, lastDragLocal_)) return;
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    lastDragTime_ = world().time().unscaledClock;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    glm::vec2 local;
    if (!dragging_ || !PointerInViewport(ViewportRect(), event.position, local)) return;
    const glm::vec2 moved = AllowedOffset(local - lastDragLocal_);
    // Stored even when the move was cut short at an edge, so the content follows at once when the
    // finger turns back.
    lastDragLocal_ = local;
    MoveContent(moved);
    const double now = world().time().unscaledClock;
    const float dt = float(now - lastDragTime_);
    lastDragTime_ = now;
    // Smoothed over the last frames, so one uneven frame does not fling the content.
    if (dt > 0.0f) velocity_ = glm::mix(velocity_, moved / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    // A finger held still before lifting throws nothing.
    if (world().time().unscaledClock - lastDragTime_ > 0.1) velocity_ = glm::vec2(0.0f);
}

// Runs its limits even with no velocity, so content left out of range, say by a resized viewport,
// is brought back while no drag is on.
void ScrollRect::OnLateUpdate() {
    if (!content || dragging_) return;
    const float dt = world().time().unscaledDeltaTime;
    glm::vec2 wanted(0.0f);
    if (inertia && dt > 0.0f) {
        wanted = velocity_ * dt;
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second however many frames it took. The clamp keeps the speed
        // from growing.
        velocity_ *= std::pow(glm::clamp(decelerationRate, 0.0f, 1.0f), dt);
        // The decay alone would only approach zero, so below one unit per second the glide is
        // ended.
        if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
    } else {
        velocity_ = glm::vec2(0.0f);
    }
    const glm::vec2 allowed = AllowedOffset(wanted);
    // Stop an axis that ran into its edge.
    for (int a = 0; a < 2; ++a)
        if (std::abs(allowed[a] - wanted[a]) > 1e-4f) velocity_[a] = 0.0f;
    MoveContent(allowed);
}

}  // namespace gf
