#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace gf {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace ui {

GroupState CombineGroups(const GroupState& above, std::span<CanvasGroup* const> groupsOnObject) {
    GroupState state = above;
    for (const CanvasGroup* g : groupsOnObject)
        if (g->enabled() && g->ignoreParentGroups) state = GroupState{};
    for (const CanvasGroup* g : groupsOnObject) {
        if (!g->enabled()) continue;
        state.alpha *= glm::clamp(g->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}

GroupState GroupStateOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return CombineGroups(parent ? GroupStateOf(*parent) : GroupState{}, object.GetComponents<CanvasGroup>());
}

}  // namespace ui
}  // namespace gf
