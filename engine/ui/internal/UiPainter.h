#pragma once
// Draws every canvas over the 3D view: the render layer calls PaintOverlay after its
// cameras with the GL context current. GL resources are made on the first paint; without
// a current context (headless) nothing is drawn.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Overlay.h"
#include "engine/scene/System.h"

namespace gf {

class World;

namespace ui {
class UiBatch;
class TextCache;
struct DrawnGraphic;
}  // namespace ui

class UiPainter : public System, public OverlayPainter {
public:
    // Registers itself as an overlay painter of `world` until destroyed.
    explicit UiPainter(World& world);
    ~UiPainter() override;

    void PaintOverlay(int widthPx, int heightPx) override;
    // Over the other overlays.
    int overlayOrder() const override { return 100; }

private:
    void PaintImage(const ui::DrawnGraphic& drawn, const glm::vec4& color);
    void PaintText(const ui::DrawnGraphic& drawn, const glm::vec4& color);

    World& world_;
    std::unique_ptr<ui::UiBatch> batch_;
    std::unique_ptr<ui::TextCache> texts_;
    bool failed_ = false;  // the GL program could not be made: reported, nothing drawn
};

}  // namespace gf
