#pragma once
// Menus without a pointer. The arrow keys (a pad's D-pad reads as them) move a focus
// between the controls on screen, return (a pad's A) clicks the focused one as a finger on
// its centre would; a focused slider takes the arrows along its own axis and steps its
// value by a tenth of its range. The focus goes to the nearest control in the pressed
// direction, within 45 degrees of it, measured between centres on the screen, a step aside
// counting twice a step ahead; a control in line with the focused one (overlapping the band
// it sweeps in that direction: its row or column) comes first. With none the focus stays. The first key press only shows the focus, where it was before if that control can
// still take it, else on the control nearest the screen's centre; a finger or the mouse
// going down hides it.
//
// A control can take the focus when a finger could click it there: a live, interactable
// Button, Toggle or Slider whose centre is on screen and is not covered (an opened screen
// or popup hides what lies below it). When the focused control stops being one (its screen
// closed, a popup opened over it), the focus moves to the control nearest to where it was,
// and comes back to it once it can take the focus again (the popup closed).
//
// Runs at frame start after the event system (so a touch that began hides it first).
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/System.h"
#include "engine/ui/Rect.h"

namespace gf {

class GameObject;
class World;

class FocusNavigator : public System {
public:
    static FocusNavigator* Of(World& world);

    void OnFrameStart(World& world) override;

    // What the keys do: direction is one of the four unit axes, y up.
    void Move(World& world, glm::vec2 direction);
    void Press(World& world);

    // The focused control while the focus is shown; nullptr otherwise.
    GameObject* focused() const { return shown_ ? focused_.get() : nullptr; }
    // The focused control's bounds on screen, pixels from the bottom-left, while shown.
    std::optional<Rect> FocusBounds() const;

    struct Candidate;  // a control that may take the focus, where it is now

private:
    void Show(const std::vector<Candidate>& candidates);
    void FocusOn(const Candidate& candidate);
    // Checks the focus against the screen as it is now and moves it when it has to.
    void Refresh(World& world);

    static constexpr std::size_t kCoveredKept = 8;

    Ref<GameObject> focused_;
    std::vector<Ref<GameObject>> covered_;  // controls the focus left when a screen opened over them, newest last
    glm::vec2 lastCentre_{0.0f};            // where the focused control was last seen, pixels
    bool shown_ = false;
};

}  // namespace gf
