#pragma once
// A picture or a plain colour filling the element's rectangle, optionally only partly
// (a bar, a countdown ring).
//
// fillOrigin, where the filled part starts:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (the sweep goes round the centre,
//               clockwise when fillClockwise).
//
// A sliced image keeps its picture's edges at one size whatever the rectangle's size: the
// outer sliceFraction of the picture at each side is drawn sliceBorder units wide and only
// the middle stretches, so one rounded panel serves every panel.
#include <string>
#include <tuple>

#include "engine/scene/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace gf {

enum class ImageType { Simple = 0, Filled = 1, Sliced = 2 };
constexpr std::array<EnumName<ImageType>, 3> NamesOf(ImageType) {
    return {{{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}, {ImageType::Sliced, "Sliced"}}};
}

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
constexpr std::array<EnumName<FillMethod>, 3> NamesOf(FillMethod) {
    return {{
            {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"},
            {FillMethod::Radial360, "Radial360"}}};
}

class Image : public Graphic {
public:
    std::string sprite;  // file under assets/textures ("ui/ring.png"); empty = plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // 0..1, used when type is Filled
    float sliceBorder = 0.0f;    // canvas units of each edge, used when type is Sliced
    float sliceFraction = 0.25f;  // 0..0.5 of the picture's width and height in each edge

    static void Reflect(TypeBuilder<Image>& t);

    // Clamps to 0..1.
    void SetFillAmount(float amount);

    // Every field of its own the painter draws from: it keeps its vertices while these stay,
    // so a field that changes the picture belongs here.
    auto drawnFields() const {
        return std::tie(sprite, type, fillMethod, fillOrigin, fillClockwise, fillAmount, sliceBorder, sliceFraction);
    }
};

}  // namespace gf
