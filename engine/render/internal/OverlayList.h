#pragma once
// The renderer's side of Overlay.h: calls the registered painters.
namespace gf {

// In ascending overlayOrder (registration order among equals). A painter may add or
// remove painters while it paints; the change shows from the next call.
void PaintOverlays(int widthPx, int heightPx);
int OverlayPainterCount();

}  // namespace gf
