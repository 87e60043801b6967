#pragma once
// The base of the controls (Button, Slider, Toggle): the interactable switch and the
// colour states that tint the target graphic (its own Graphic when none is set).
//   disabled:    not interactable here or through a canvas group above;
//   pressed:     a pointer that went down on it is held over it;
//   highlighted: a pointer is over it without pressing;
//   normal:      otherwise.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/PointerEvents.h"

namespace gf {

class Graphic;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on this object
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(TypeBuilder<Selectable>& t);

    // Its own flag, the canvas groups above, and live in the scene.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    SelectionState state() const;
    Graphic* tintedGraphic() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint();

    int pointersDown_ = 0;    // pointers that went down here and are still held
    int pointersInside_ = 0;  // pointers over the rectangle
};

namespace ui {

// Appends an action that calls a registered operation of a component (listeners added
// from code); logs and returns false when the component's type has no such operation.
bool AddAction(ActionList& list, Component& target, std::string_view operation);

// Runs a control's value-changed actions. An action with an argument of its own gets it;
// one without gets the control when its operation takes an object, else the value in the
// operation's kind (a float as is, an int rounded, a bool as value != 0, a string as text).
void InvokeValueActions(const ActionList& list, Object& control, float value);

}  // namespace ui
}  // namespace gf
