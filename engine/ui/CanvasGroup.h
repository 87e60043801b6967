#pragma once
// Fades and locks a whole subtree: alpha multiplies the colours below it, interactable
// false makes every selectable below inert (they still block pointers), blocksRaycasts
// false lets pointers pass through the subtree to what lies behind. Nested groups multiply
// alpha and AND the flags, unless ignoreParentGroups cuts the chain at this group.
#include <span>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(TypeBuilder<CanvasGroup>& t);

    // The live groups of a world, in no order.
    static std::span<CanvasGroup* const> LiveIn(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace ui {

// The combined effect of every enabled CanvasGroup on and above an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// Of an object active in the hierarchy, whose groups and those above are the live ones.
GroupState GroupStateOf(const GameObject& object);
// The enabled groups among `groups` that sit on `object`, applied over the state of the
// objects above it.
GroupState CombineGroups(const GroupState& above, std::span<CanvasGroup* const> groups, const GameObject& object);

}  // namespace ui
}  // namespace gf
