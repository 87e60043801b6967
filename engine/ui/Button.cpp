/*
 * Turns pointer events and the "Click" operation into runs of the button's action lists, each
 * behind an interactable test made after any Selectable handling.
 */
#include "engine/ui/Button.h"

namespace gf {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Field("onPointerDown", &Button::onPointerDown)
        .Field("onPointerUp", &Button::onPointerUp)
        .Op("Click", &Button::Click);
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke(Ref<Object>(this));
}

void Button::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) onPointerDown.Invoke(Ref<Object>(this));
}

void Button::OnPointerUp(PointerEventData& event) {
    Selectable::OnPointerUp(event);
    if (IsInteractable()) onPointerUp.Invoke(Ref<Object>(this));
}

// Goes through Click, so pointer clicks and the bound operation meet the same test.
void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace gf
