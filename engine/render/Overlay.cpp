#include "engine/render/Overlay.h"

#include <algorithm>
#include <vector>

#include "engine/render/internal/OverlayList.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// A world's painters, as a system without frame hooks.
class OverlayPainters : public System {
public:
    std::vector<OverlayPainter*> painters;
    std::vector<OverlayPainter*> snapshot;  // kept between paints: no allocation per frame
};

OverlayPainters& PaintersOf(World& world) {
    OverlayPainters* list = world.GetSystem<OverlayPainters>();
    return list ? *list : world.AddSystem<OverlayPainters>();
}

}  // namespace

void AddOverlayPainter(World& world, OverlayPainter* painter) {
    auto& painters = PaintersOf(world).painters;
    if (painter && std::find(painters.begin(), painters.end(), painter) == painters.end()) painters.push_back(painter);
}

void RemoveOverlayPainter(World& world, OverlayPainter* painter) {
    if (OverlayPainters* list = world.GetSystem<OverlayPainters>()) std::erase(list->painters, painter);
}

int OverlayPainterCount(const World& world) {
    const OverlayPainters* list = world.GetSystem<OverlayPainters>();
    return list ? int(list->painters.size()) : 0;
}

void PaintOverlays(World& world, int widthPx, int heightPx) {
    OverlayPainters* list = world.GetSystem<OverlayPainters>();
    if (!list) return;
    // A snapshot, so painters may change the list; one still listed is checked before each call.
    std::vector<OverlayPainter*>& snapshot = list->snapshot;
    snapshot = list->painters;
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](OverlayPainter* a, OverlayPainter* b) { return a->overlayOrder() < b->overlayOrder(); });
    for (OverlayPainter* p : snapshot) {
        const auto& live = list->painters;
        if (std::find(live.begin(), live.end(), p) != live.end()) p->PaintOverlay(widthPx, heightPx);
    }
}

}  // namespace gf
