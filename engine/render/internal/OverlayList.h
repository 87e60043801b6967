#pragma once
// The renderer's side of Overlay.h: calls a world's painters.
namespace gf {

class World;

// In ascending overlayOrder (registration order among equals). A painter may add or
// remove painters while it paints; the change shows from the next call.
void PaintOverlays(World& world, int widthPx, int heightPx);
int OverlayPainterCount(const World& world);

}  // namespace gf
