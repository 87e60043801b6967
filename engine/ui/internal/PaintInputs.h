#pragma once
// Everything the painter makes the overlay's vertices from, taken each frame and kept
// while it stays: the size drawn at, the GL context, each drawn graphic as the layout
// placed it with its colour and its own drawn fields (Image::drawnFields,
// Text::drawnFields), each canvas's screen mapping and the focus frame's bounds. The
// painter builds its vertices from these alone, so while Take finds them as kept, the
// kept vertices are the ones a build would make.
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace gf {

class World;

namespace ui {

template <class Tuple>
struct ValuesOf;
template <class... T>
struct ValuesOf<std::tuple<T...>> {
    using type = std::tuple<std::remove_cvref_t<T>...>;
};
using ImageFields = ValuesOf<decltype(std::declval<const Image&>().drawnFields())>::type;
using TextFields = ValuesOf<decltype(std::declval<const Text&>().drawnFields())>::type;

// One drawn graphic as the painter takes it. No padding, so its bits compare its values.
struct PaintedGraphic {
    const Image* image = nullptr;  // the graphic is one of these two, or draws nothing
    const Text* text = nullptr;
    Placement placement;
    glm::vec4 color{1.0f};      // its own times its state tint and its groups' alpha
    std::uint32_t mapping = 0;  // its canvas's, in PaintInputs::mappings()
    std::uint32_t clipped = 0;
    Rect clip;  // screen pixels, when clipped
};

class PaintInputs {
public:
    // Takes this frame's inputs; true when they differ from the ones kept (the first time too).
    bool Take(World& world, const std::vector<DrawnGraphic>& drawn, int widthPx, int heightPx);

    const std::vector<PaintedGraphic>& graphics() const { return graphics_; }
    const std::vector<ScreenMapping>& mappings() const { return mappings_; }
    const std::optional<Rect>& focusBounds() const { return focus_; }

private:
    // Keeps `now` at `at`; true when it was kept there already.
    bool Keep(std::size_t at, const PaintedGraphic& now);
    bool KeepMapping(std::size_t at, const ScreenMapping& now);

    bool taken_ = false;
    int width_ = 0, height_ = 0;
    unsigned generation_ = 0;  // the GL context's: a new context has new texture names
    std::optional<Rect> focus_;
    std::vector<PaintedGraphic> graphics_;
    std::vector<ImageFields> imageFields_;  // by graphic
    std::vector<TextFields> textFields_;    // by graphic
    std::vector<ScreenMapping> mappings_;
};

}  // namespace ui
}  // namespace gf
