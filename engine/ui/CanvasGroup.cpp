/*
 * Keeps enabled canvas groups in a live list and folds those on an object and its ancestors into
 * one alpha and two flags. OnEnable and OnDisable maintain the list, and GroupStateOf walks the
 * parent chain against it. CombineGroups applies the groups of one object to the state handed down
 * from its parent.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"

namespace gf {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::OnEnable() { LiveList<CanvasGroup>::Add(*this); }
void CanvasGroup::OnDisable() { LiveList<CanvasGroup>::Remove(*this); }

std::span<CanvasGroup* const> CanvasGroup::LiveIn(const World& world) { return LiveList<CanvasGroup>::In(world); }

namespace ui {
namespace {

GroupState StateThrough(const GameObject& object, std::span<CanvasGroup* const> live) {
    const GameObject* parent = object.parent();
    // Recursing before combining applies the root's groups first, so a reset lower down drops what
    // came from above it.
    return CombineGroups(parent ? StateThrough(*parent, live) : GroupState{}, live, object);
}

}  // namespace

GroupState CombineGroups(const GroupState& above, std::span<CanvasGroup* const> groups, const GameObject& object) {
    GroupState state = above;
    // The reset has its own pass, so it cannot wipe out a sibling group listed earlier. With 0.5
    // above and one cutting group of alpha 0.8, the result is 0.8, not 0.4.
    for (const CanvasGroup* g : groups)
        if (&g->gameObject() == &object && g->enabled() && g->ignoreParentGroups) state = GroupState{};
    for (const CanvasGroup* g : groups) {
        if (&g->gameObject() != &object || !g->enabled()) continue;
        state.alpha *= glm::clamp(g->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}

// The world's live groups are few: matching them against the chain costs less than
// looking for groups among every component on the way up.
GroupState GroupStateOf(const GameObject& object) {
    const std::span<CanvasGroup* const> live = CanvasGroup::LiveIn(object.world());
    return live.empty() ? GroupState{} : StateThrough(object, live);
}

}  // namespace ui
}  // namespace gf
