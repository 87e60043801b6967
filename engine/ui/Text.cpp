/*
 * Registers the label's fields and resolves its font to an absolute path or an asset name, two
 * forms that TextCache tells apart by the leading slash.
 */
#include "engine/ui/Text.h"


namespace gf {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

std::string Text::FontFile() const {
    if (font.empty()) return bold ? kDefaultBoldFont : kDefaultFont;
    if (font.front() == '/') return font;
    return "fonts/" + font;
}

}  // namespace gf
