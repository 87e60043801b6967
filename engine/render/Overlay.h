#pragma once
// Screen-space drawing after the 3D cameras (the UI toolkit paints its canvases here).
// Each world keeps its own painters: rendering a world paints only what was added to it.
// The renderer calls painters in ascending order with its GL context current and this
// state: default framebuffer, full viewport, no depth test, no culling, alpha blending
// (src alpha, one minus src alpha), texture unit 0 active, no program or vertex array bound.
// Sizes are drawable pixels.
namespace gf {

class World;

class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual void PaintOverlay(int widthPx, int heightPx) = 0;
    virtual int overlayOrder() const { return 0; }
};

void AddOverlayPainter(World& world, OverlayPainter* painter);
void RemoveOverlayPainter(World& world, OverlayPainter* painter);

}  // namespace gf
