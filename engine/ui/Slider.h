#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider.
// The fill rectangle is stretched from the start edge to the value and the handle placed
// at it (both by their anchors). The area a pointer maps onto is the handle's parent
// rectangle (the fill's parent without a handle, the slider's own without either).
//
// onValueChanged runs when the value changes. Each action without an argument of its own
// receives the slider itself when its operation takes an object, the value when it takes
// a float (rounded for an int).
#include "engine/scene/ActionList.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/Selectable.h"

namespace gf {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
constexpr std::array<EnumName<SliderDirection>, 4> NamesOf(SliderDirection) {
    return {{
            {SliderDirection::LeftToRight, "LeftToRight"}, {SliderDirection::RightToLeft, "RightToLeft"},
            {SliderDirection::BottomToTop, "BottomToTop"}, {SliderDirection::TopToBottom, "TopToBottom"}}};
}

class Slider : public Selectable, public DragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    ActionList onValueChanged;

    static void Reflect(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); notifies when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    void SetRange(float min, float max);
    // A key press: a tenth of the range (at least 1 with wholeNumbers) the way
    // `toward` (x right, y up) points along the slider's axis. False when it points across.
    bool StepTowards(const glm::vec2& toward);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    bool useDragThreshold() const override { return false; }

protected:
    void OnCreate() override;
    // Again on the first frame, for fill and handle set from code after creation.
    void OnStart() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void NotifyValueChanged();
    void UpdateVisuals();
    void SetFromPointer(const glm::vec2& pixel);
    float ClampValue(float value) const;

    float value_ = 0.0f;
};

}  // namespace gf
