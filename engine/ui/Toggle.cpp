/*
 * Keeps an on/off state and enables the check graphic to match. A click goes through SetIsOn,
 * which ignores an unchanged state and runs the actions after the state and graphic are updated,
 * so actions read the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace gf {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Field("isOn", &Toggle::isOn_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Op("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnCreate() { UpdateGraphic(); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    ui::InvokeValueActions(onValueChanged, *this, on ? 1.0f : 0.0f);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace gf
