#pragma once
// A TrueType label drawn in the element's rectangle. Sizes are canvas units (pixels on a
// canvas of scale 1); the glyphs are rendered at the size they take on screen.
#include <string>
#include <tuple>

#include "engine/scene/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace gf {

// Where the block of lines sits in the rectangle.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
constexpr std::array<EnumName<TextAnchor>, 9> NamesOf(TextAnchor) {
    return {{
            {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
            {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
            {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
            {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
            {TextAnchor::LowerRight, "LowerRight"}}};
}

class Text : public Graphic {
public:
    // The default face: DejaVu Sans (its bold cut when bold is set).
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    std::string text;
    std::string font;    // empty = DejaVu Sans; else a .ttf file, absolute or under assets/fonts
    int fontSize = 14;   // canvas units
    bool bold = false;   // another face than the default gets the font's synthetic bold
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;    // break lines at the rectangle's width; false: lines run past it
    float lineSpacing = 1.0f;  // multiple of the font's line height

    static void Reflect(TypeBuilder<Text>& t);

    // The font this label draws with: a system font file (an absolute path) or an asset's name.
    std::string FontFile() const;

    // Every field of its own the painter draws from: it keeps its vertices while these stay,
    // so a field that changes the picture belongs here.
    auto drawnFields() const { return std::tie(text, font, fontSize, bold, alignment, wrap, lineSpacing); }
};

}  // namespace gf
