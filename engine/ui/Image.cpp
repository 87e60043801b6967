/*
 * Registers an image's fields, after those of Graphic, and its SetFillAmount operation.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace gf {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in scene files
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("sliceBorder", &Image::sliceBorder)
        .Field("sliceFraction", &Image::sliceFraction)
        .Op("SetFillAmount", &Image::SetFillAmount);
}

// Stores 1.3 as 1. Code that writes fillAmount directly bypasses this, so ImageTriangles clamps
// again when it builds the triangles.
void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace gf
