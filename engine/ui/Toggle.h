#pragma once
// An on/off switch flipped by a click. The graphic (a check mark) is shown while on.
// onValueChanged runs when isOn changes; actions without an argument of their own get the
// new state when they take a bool, the toggle itself when they take an object.
#include "engine/scene/ActionList.h"
#include "engine/ui/Selectable.h"

namespace gf {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    ActionList onValueChanged;

    static void Reflect(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnCreate() override;
    // Again on the first frame, for a graphic set from code after creation.
    void OnStart() override { UpdateGraphic(); }

private:
    void UpdateGraphic();
    bool isOn_ = true;
};

}  // namespace gf
