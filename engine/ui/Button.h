#pragma once
// A pressable control. onPointerDown runs when a pointer goes down on it (a fire button
// that shoots on touch), onPointerUp when that pointer lifts, onClick when it lifts over
// the button (down and up on the same button). Each list runs only while interactable;
// actions that take an object and name no argument receive the button.
#include "engine/scene/ActionList.h"
#include "engine/ui/Selectable.h"

namespace gf {

class Button : public Selectable, public PointerClickHandler {
public:
    ActionList onClick;
    ActionList onPointerDown;
    ActionList onPointerUp;

    static void Reflect(TypeBuilder<Button>& t);

    // Runs onClick as a click would (bound as the operation "Click").
    void Click();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace gf
