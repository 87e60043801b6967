#include "engine/render/Overlay.h"

#include <algorithm>
#include <vector>

#include "engine/render/internal/OverlayList.h"

namespace gf {
namespace {

std::vector<OverlayPainter*>& Painters() {
    static std::vector<OverlayPainter*> painters;
    return painters;
}

}  // namespace

void AddOverlayPainter(OverlayPainter* painter) {
    auto& painters = Painters();
    if (painter && std::find(painters.begin(), painters.end(), painter) == painters.end()) painters.push_back(painter);
}

void RemoveOverlayPainter(OverlayPainter* painter) {
    auto& painters = Painters();
    painters.erase(std::remove(painters.begin(), painters.end(), painter), painters.end());
}

int OverlayPainterCount() { return int(Painters().size()); }

void PaintOverlays(int widthPx, int heightPx) {
    // A snapshot, so painters may change the list; one still listed is checked before each call.
    static std::vector<OverlayPainter*> snapshot;
    snapshot = Painters();
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](OverlayPainter* a, OverlayPainter* b) { return a->overlayOrder() < b->overlayOrder(); });
    for (OverlayPainter* p : snapshot) {
        const auto& live = Painters();
        if (std::find(live.begin(), live.end(), p) != live.end()) p->PaintOverlay(widthPx, heightPx);
    }
}

}  // namespace gf
