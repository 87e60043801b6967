/*
 * Tells whether anything the UI drawing depends on has changed since the previous call. Take
 * compares the current screen size, GL generation, focus bounds and list of drawn graphics with
 * the snapshot held in the members, and overwrites that snapshot as it goes. Keep and KeepMapping
 * do the same for one graphic and one canvas mapping. Each call is therefore measured against the
 * call just before it, and the first reports a change.
 */
#include "engine/ui/internal/PaintInputs.h"

#include <cstring>

#include "engine/render/Gl.h"
#include "engine/ui/FocusNavigator.h"

namespace gf::ui {
namespace {

// Compared by their bits: a field added with padding after it would compare garbage.
static_assert(sizeof(Placement) == sizeof(void*) + sizeof(Rect) + sizeof(glm::mat4));
static_assert(sizeof(PaintedGraphic) ==
              2 * sizeof(void*) + sizeof(Placement) + sizeof(glm::vec4) + 2 * sizeof(std::uint32_t) + sizeof(Rect));
static_assert(sizeof(ScreenMapping) == sizeof(std::int32_t) + sizeof(float) + sizeof(glm::vec2) + sizeof(glm::mat4) +
                                           sizeof(CameraView));
static_assert(sizeof(CameraView) == sizeof(float) * (3 + 4 + 2 + 4 + 2));

// Stricter than == on floats: 0.0 and -0.0 count as different, while a NaN equals an identical
// NaN. The worst outcome is a change reported for equal values.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::optional<Rect> FocusBoundsIn(World& world) {
    const FocusNavigator* focus = FocusNavigator::Of(world);
    return focus ? focus->FocusBounds() : std::nullopt;
}

}  // namespace

bool PaintInputs::Take(World& world, const std::vector<DrawnGraphic>& drawn, int widthPx, int heightPx) {
    bool same = taken_ && widthPx == width_ && heightPx == height_ && gl::Generation() == generation_;
    taken_ = true;
    width_ = widthPx;
    height_ = heightPx;
    generation_ = gl::Generation();

    const std::optional<Rect> focus = FocusBoundsIn(world);
    // The has_value test comes first, so both optionals hold a value by the time they are
    // dereferenced.
    same = same && focus.has_value() == focus_.has_value() && (!focus || SameBits(*focus, *focus_));
    focus_ = focus;

    same = same && drawn.size() == graphics_.size();
    graphics_.resize(drawn.size());
    imageFields_.resize(drawn.size());
    textFields_.resize(drawn.size());
    std::size_t mappings = 0;
    const Canvas* canvas = nullptr;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawnGraphic& d = drawn[i];
        // The pass lists each canvas's graphics together.
        if (d.placement.canvas != canvas || mappings == 0) {
            canvas = d.placement.canvas;
            // The call stands left of && so that it runs even after a difference was found;
            // otherwise the snapshot would keep old entries and the next comparison would be
            // wrong. Keep is called the same way below.
            same = KeepMapping(mappings++, canvas ? canvas->screenMapping() : ScreenMapping{}) && same;
        }
        const Graphic& g = *d.graphic;
        PaintedGraphic now;
        now.image = dynamic_cast<const Image*>(&g);
        now.text = now.image ? nullptr : dynamic_cast<const Text*>(&g);
        now.placement = d.placement;
        now.color = g.color * g.stateTint() * glm::vec4(1.0f, 1.0f, 1.0f, d.group.alpha);
        // Index into mappings_: three graphics on one canvas followed by two on another get 0, 0,
        // 0, 1, 1.
        now.mapping = std::uint32_t(mappings - 1);
        now.clipped = d.clipped;
        // An unclipped graphic stores an empty rectangle, so a leftover clip value cannot pass for
        // a change.
        now.clip = d.clipped ? d.clip : Rect{};
        same = Keep(i, now) && same;
    }
    // Catches a canvas that has gone; an added one already made KeepMapping return false.
    same = same && mappings == mappings_.size();
    mappings_.resize(mappings);
    return !same;
}

bool PaintInputs::Keep(std::size_t at, const PaintedGraphic& now) {
    bool kept = SameBits(graphics_[at], now);
    graphics_[at] = now;
    if (now.image) {
        // The fields are copied only when something differs, so an unchanged graphic costs a
        // comparison and no copy.
        kept = kept && imageFields_[at] == now.image->drawnFields();
        if (!kept) imageFields_[at] = now.image->drawnFields();
    }
    if (now.text) {
        kept = kept && textFields_[at] == now.text->drawnFields();
        if (!kept) textFields_[at] = now.text->drawnFields();
    }
    return kept;
}

bool PaintInputs::KeepMapping(std::size_t at, const ScreenMapping& now) {
    if (at == mappings_.size()) {
        mappings_.push_back(now);
        return false;
    }
    const bool kept = SameBits(mappings_[at], now);
    mappings_[at] = now;
    return kept;
}

}  // namespace gf::ui
