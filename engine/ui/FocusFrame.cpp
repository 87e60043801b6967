/*
 * Builds the triangles of the frame drawn around a focused control: a bright ring set off by a
 * gap, with a thin dark edge outside it.
 */
#include "engine/ui/internal/FocusFrame.h"

#include <algorithm>

namespace gf::ui {
namespace {

constexpr glm::vec4 kRing{1.0f, 0.82f, 0.2f, 1.0f};
constexpr glm::vec4 kEdge{0.1f, 0.07f, 0.02f, 0.85f};

// Four bars between the rectangle `inner` and the same grown by `width` on every side.
void AddRing(std::vector<UiVertex>& out, const Rect& inner, float width, const glm::vec4& color) {
    // The horizontal bars include the corners and the vertical ones span only the inner height, so
    // the translucent edge colour is not blended twice at a corner.
    const glm::vec2 lo = inner.min - glm::vec2(width), hi = inner.max() + glm::vec2(width);
    const Rect bars[4] = {{lo, {hi.x - lo.x, width}},
                          {{lo.x, inner.max().y}, {hi.x - lo.x, width}},
                          {{lo.x, inner.min.y}, {width, inner.size.y}},
                          {{inner.max().x, inner.min.y}, {width, inner.size.y}}};
    for (const Rect& bar : bars) {
        const auto c = bar.Corners();
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[std::size_t(i)], {0.0f, 0.0f}, color});
    }
}

}  // namespace

std::vector<UiVertex> FocusFrameTriangles(const Rect& bounds, int screenHeightPx) {
    // The sizes scale with the screen but keep a minimum. At 1080 pixels high the gap and ring are
    // 7.2 each and the edge 3.6, reaching 18 pixels beyond the bounds.
    const float ring = std::max(3.0f, float(screenHeightPx) / 150.0f);
    const float gap = ring;
    std::vector<UiVertex> out;
    const Rect inner{bounds.min - glm::vec2(gap), bounds.size + glm::vec2(2.0f * gap)};
    AddRing(out, inner, ring, kRing);
    const Rect outer{inner.min - glm::vec2(ring), inner.size + glm::vec2(2.0f * ring)};
    AddRing(out, outer, std::max(1.0f, ring * 0.5f), kEdge);
    return out;
}

}  // namespace gf::ui
