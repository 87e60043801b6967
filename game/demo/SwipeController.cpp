/*
 * Keeps drag listeners under numeric ids and passes each drag to them with the area's current
 * screen rectangle. OnCreate fetches the RectTransform that this needs.
 */
#include "game/demo/SwipeController.h"

#include "engine/ui/RectTransform.h"

namespace glassfire {

void SwipeController::Reflect(gf::TypeBuilder<SwipeController>&) {}

void SwipeController::OnCreate() { _trs = GetComponent<gf::RectTransform>(); }

int SwipeController::SubscribeDrag(DragListener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    // Ids start at 1 and are not reused, which leaves 0 free to mean no subscription.
    return nextId_++;
}

void SwipeController::UnsubscribeDrag(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SwipeController::OnDrag(gf::PointerEventData& event) {
    // A drag that nobody listens to is not marked used.
    if (listeners_.empty() || !_trs) return;
    const gf::Rect rect = _trs->ScreenRect();
    const auto listeners = listeners_;  // a listener may unsubscribe while it runs
    for (const auto& [id, listener] : listeners) listener(event, rect);
    event.used = true;
}

}  // namespace glassfire
