#pragma once
// A screen area that reports drags over it: each frame the pointer moves while dragging it,
// the listeners get the drag and the area's rectangle on screen (pixels), and the drag is
// marked used.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace gf {
class RectTransform;
}

namespace glassfire {

class SwipeController : public gf::Component, public gf::DragHandler {
public:
    using DragListener = std::function<void(const gf::PointerEventData& touchData, const gf::Rect& rect)>;

    // The id to unsubscribe with.
    int SubscribeDrag(DragListener listener);
    void UnsubscribeDrag(int id);
    int listenerCount() const { return int(listeners_.size()); }

    void OnDrag(gf::PointerEventData& event) override;

    static void Reflect(gf::TypeBuilder<SwipeController>& t);

protected:
    void OnCreate() override;

private:
    gf::Ref<gf::RectTransform> _trs;
    std::vector<std::pair<int, DragListener>> listeners_;
    int nextId_ = 1;
};

}  // namespace glassfire
