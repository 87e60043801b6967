#pragma once
// Draws every canvas over the 3D view: the render layer calls PaintOverlay after its
// cameras with the GL context current. GL resources are made on the first paint; without
// a current context (headless) nothing is drawn. The overlay's vertices are built again
// only when something they are made from changed (internal/PaintInputs.h); every frame
// draws them, since the back buffer is not kept.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Overlay.h"
#include "engine/scene/System.h"

namespace gf {

class World;

namespace ui {
class UiBatch;
class TextCache;
class PaintInputs;
struct PaintedGraphic;
}  // namespace ui

class UiPainter : public System, public OverlayPainter {
public:
    // Registers itself as an overlay painter of `world` until destroyed.
    explicit UiPainter(World& world);
    ~UiPainter() override;

    void PaintOverlay(int widthPx, int heightPx) override;
    // Over the other overlays.
    int overlayOrder() const override { return 100; }
    // How many times the vertices were built.
    std::uint64_t builds() const { return builds_; }

private:
    void Build(int heightPx);
    void AddImage(const ui::PaintedGraphic& painted);
    void AddText(const ui::PaintedGraphic& painted);

    World& world_;
    std::unique_ptr<ui::UiBatch> batch_;
    std::unique_ptr<ui::TextCache> texts_;
    std::unique_ptr<ui::PaintInputs> inputs_;
    std::uint64_t builds_ = 0;
    bool failed_ = false;  // the GL program could not be made: reported, nothing drawn
};

}  // namespace gf
