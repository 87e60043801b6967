/*
 * Holds one float and shows it through the anchors of the fill and the handle. Pointer input, key
 * steps, normalized values and plain setters all end in Set, which refuses NaN, clamps, stops when
 * nothing changed, and updates the visuals before the actions run. SetRange goes its own way
 * because the picture can change while the value does not. The four directions are reduced to an
 * axis and a flip, and drawing and pointer mapping must use the same pair.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace gf {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue);
}

namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

void Slider::OnCreate() {
    value_ = ClampValue(value_);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Sorted because minValue may lie above maxValue, and std::clamp is undefined when its low
    // bound exceeds the high one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and compare unequal even to itself, so it would be stored
    // and would notify on each call.
    if (std::isnan(v)) {
        log::Error("{}: Slider value is not a number; kept {}", gameObject().path(), value_);
        return;
    }
    v = ClampValue(v);
    // Also ends the recursion when an action writes the same value back.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) ui::InvokeValueActions(onValueChanged, *this, value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // A reversed range works as well: with minValue 10, maxValue 0 and value 7.5 this is -2.5 /
    // -10 = 0.25. An empty range would divide by zero.
    return span == 0.0f ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + std::clamp(normalized, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    const float old = value_;
    value_ = ClampValue(value_);
    // Needed even when the value stays: 5 sits at 0.5 of 0..10 but at 0.25 of 0..20.
    UpdateVisuals();
    if (value_ != old) ui::InvokeValueActions(onValueChanged, *this, value_);
}

bool Slider::StepTowards(const glm::vec2& toward) {
    const float along = Horizontal(direction) ? toward.x : toward.y;
    if (along == 0.0f) return false;
    float step = (maxValue - minValue) / 10.0f;
    // For 0..3 the tenth is 0.3, which rounds to 0 and is raised to 1 so that a key press still
    // moves the value. copysign keeps the step negative for a reversed range.
    if (wholeNumbers) step = std::copysign(std::max(1.0f, std::round(std::abs(step))), step);
    SetValue(value_ + (Reversed(direction) ? -along : along) * step);
    return true;
}

void Slider::UpdateVisuals() {
    const int axis = Horizontal(direction) ? 0 : 1;
    const bool reversed = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 min(0.0f), max(1.0f);
        // Reversed at 0.25, the fill covers 0.75 to 1 of its parent.
        if (reversed) min[axis] = 1.0f - n;
        else max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 min(0.0f), max(1.0f);
        // Equal anchors on the axis pin the handle to a point; across it the handle's anchors span
        // the whole parent.
        min[axis] = max[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const glm::vec2& pixel) {
    const GameObject* area = &gameObject();
    if (const RectTransform* handle = handleRect.get(); handle && handle->gameObject().parent())
        area = handle->gameObject().parent();
    else if (const RectTransform* fill = fillRect.get(); fill && fill->gameObject().parent())
        area = fill->gameObject().parent();
    const ui::Placement placement = ui::PlacementOf(*area);
    glm::vec2 local;
    if (!placement.ScreenToLocal(pixel, local)) return;
    const int axis = Horizontal(direction) ? 0 : 1;
    const float length = placement.rect.size[axis];
    if (length <= 0.0f) return;
    const float t = std::clamp((local[axis] - placement.rect.min[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    // Runs even when not interactable, so that the later pointer up finds its press counted.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace gf
