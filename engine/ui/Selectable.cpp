/*
 * Derives a control's look from two pointer counters, the interactable flag and the canvas groups,
 * and writes the matching colour to the target graphic on each late update. The pointer handlers
 * only adjust the counters; state() works the result out afresh on each call, so a change needs no
 * notification to become visible. The ui functions at the end serve the controls' action lists:
 * AddAction binds a component's operation by name, and InvokeValueActions runs a list with the
 * control's value.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace gf {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Op("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && ui::GroupStateOf(gameObject()).interactable;
}

// The order of the tests matters: a control that stops being interactable while held reads
// Disabled, not Pressed. A press dragged off the rectangle (down 1, inside 0) reads Normal and
// turns Pressed again when the pointer comes back, since the press is still counted.
SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointersInside_ > 0) return pointersDown_ > 0 ? SelectionState::Pressed : SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) { ++pointersDown_; }
void Selectable::OnPointerUp(PointerEventData&) {
    // An up can arrive after OnDisable cleared its down; without the guard the count would fall to
    // -1 and the next press would bring it to 0 and not show.
    if (pointersDown_ > 0) --pointersDown_;
}
void Selectable::OnPointerEnter(PointerEventData&) { ++pointersInside_; }
void Selectable::OnPointerExit(PointerEventData&) {
    if (pointersInside_ > 0) --pointersInside_;
}

void Selectable::OnLateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
    pointersDown_ = 0;
    pointersInside_ = 0;
    if (Graphic* g = tintedGraphic()) g->SetStateTint(glm::vec4(1.0f));
}

void Selectable::ApplyTint() {
    Graphic* g = tintedGraphic();
    if (!g) return;
    switch (state()) {
        case SelectionState::Normal: g->SetStateTint(normalColor); break;
        case SelectionState::Highlighted: g->SetStateTint(highlightedColor); break;
        case SelectionState::Pressed: g->SetStateTint(pressedColor); break;
        case SelectionState::Disabled: g->SetStateTint(disabledColor); break;
    }
}

namespace ui {

bool AddAction(ActionList& list, Component& target, std::string_view operation) {
    const TypeInfo* type = target.type();
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    if (!op) {
        log::Error("{}: {} has no operation '{}' to add as an action", target.gameObject().path(), target.TypeName(),
                   operation);
        return false;
    }
    list.Add(target, *op);
    // Kept as text so that InvokeValueActions can still name the action once its target is gone.
    list.actions().back().description = target.gameObject().path() + "." + target.TypeName() + "." + op->name;
    return true;
}

void InvokeValueActions(const ActionList& list, Object& control, float value) {
    // Copy: an action may change the control that owns the list.
    const std::vector<Action> actions = list.actions();
    for (const Action& a : actions) {
        Object* target = a.target.get();
        if (!target || !a.operation) {
            log::Warn("action {} skipped: its target no longer exists", a.description);
            continue;
        }
        Arg arg;
        // The action's own argument wins over the value. Otherwise 2.5 reaches an Int operation as
        // 3, a Bool one as true and a String one as "2.5"; for a kind not listed the argument
        // stays default-constructed.
        if (a.hasArg) arg = a.arg;
        else if (a.operation->arg == ArgKind::Object) arg = Ref<Object>(&control);
        else if (a.operation->arg == ArgKind::Float) arg = value;
        else if (a.operation->arg == ArgKind::Int) arg = int(std::lround(value));
        else if (a.operation->arg == ArgKind::Bool) arg = value != 0.0f;
        else if (a.operation->arg == ArgKind::String) arg = fmt::format("{}", value);
        a.operation->call(*target, arg);
    }
}

}  // namespace ui
}  // namespace gf
