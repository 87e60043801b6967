/*
 * Turns layout boxes into UI objects by adding a RectTransform to what Object builds. Ui is the
 * path the widgets share: it lets Object settle the component list, then WithRect puts the box's
 * rectangle in front. Panel and ButtonFace get their picture from Sliced, and IconButton is
 * IconFace with ButtonControl appended. The builders return new values and keep no state, so a
 * result can still be altered before it goes into a parent.
 */
#include "tools/common/UiJson.h"

#include <algorithm>

namespace toolkit {

J Rect(const Box& b) {
    return {{"type", "RectTransform"}, {"anchorMin", Vec(b.anchor)}, {"anchorMax", Vec(b.anchor)}, {"pivot", Vec(b.pivot)},
            {"anchoredPosition", Vec(b.position)}, {"sizeDelta", Vec(b.size)}};
}

J Stretch() {
    return {{"type", "RectTransform"}, {"anchorMin", Vec(glm::vec2(0.0f))}, {"anchorMax", Vec(glm::vec2(1.0f))},
            {"sizeDelta", Vec(glm::vec2(0.0f))}};
}

J ClearOfNotch(J object) {
    object["components"].push_back({{"type", "SafeArea"}});
    return object;
}

J WithRect(J object, const J& rect) {
    // Object leaves the key out when there are no components; the lookup then inserts a null,
    // which the next line turns into an array.
    J& list = object["components"];
    if (!list.is_array()) list = J::array();
    // value throws for anything but an object, so this relies on Object having settled the braces
    // first. A rectangle already in the list wins and rect is dropped.
    const bool hasRect = std::any_of(list.begin(), list.end(), [](const J& c) { return c.value("type", "") == "RectTransform"; });
    if (!hasRect) list.insert(list.begin(), rect);
    return object;
}

J Ui(const std::string& name, const Box& box, std::vector<J> components, std::vector<J> children) {
    return WithRect(Object(name, std::move(components), std::move(children)), Rect(box));
}

J Label(const std::string& name, const Box& box, const std::string& text, int fontSize, glm::vec4 color, bool bold,
        const char* alignment) {
    // Pointers pass through the text, so a label lying over a button does not take its press.
    return Ui(name, box,
              {{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"color", Vec(color)}, {"bold", bold},
                {"alignment", alignment}, {"raycastTarget", false}}});
}

namespace {

J Sliced(const char* sprite, glm::vec4 color) {
    // A quarter of the 96-pixel picture is 24 pixels, drawn at 24 canvas units, so the corners
    // keep their scale whatever the size of the box.
    return {{"type", "Image"}, {"sprite", sprite}, {"color", Vec(color)}, {"imageType", "Sliced"},
            {"sliceBorder", kStyleCorner}, {"sliceFraction", kStyleSliceFraction}};
}

}  // namespace

J ButtonFace(glm::vec4 color) { return Sliced(kButtonSprite, color); }

J ButtonControl(std::vector<J> onClick) {
    return {{"type", "Button"},
            {"highlightedColor", Vec(glm::vec4(1.15f, 1.15f, 1.15f, 1.0f))},
            {"pressedColor", Vec(glm::vec4(0.7f, 0.7f, 0.7f, 1.0f))},
            // Faded more than darkened, so ink words on the light faces still read.
            {"disabledColor", Vec(glm::vec4(0.8f, 0.8f, 0.8f, 0.75f))},
            {"onClick", std::move(onClick)}};
}

std::string IconSprite(const std::string& icon) { return "ui/icons/" + icon + ".png"; }

J Panel(const std::string& name, const Box& box, glm::vec4 color, std::vector<J> children) {
    return Ui(name, box, {Sliced(kPanelSprite, color)}, std::move(children));
}

J Button(const std::string& name, const Box& box, glm::vec4 color, const std::string& text, std::vector<J> onClick,
         int fontSize) {
    J label = Label("Label", {{0.5f, 0.5f}, {0, 0}, box.size}, text, fontSize, colour::TextOn(color), true);
    return Ui(name, box, {ButtonFace(color), ButtonControl(std::move(onClick))}, {label});
}

J IconFace(const std::string& name, const Box& box, glm::vec4 color, const std::string& icon, const std::string& text,
           int fontSize) {
    const glm::vec4 ink = colour::TextOn(color);
    const bool wide = box.size.x > 1.6f * box.size.y;
    // A 320 by 60 face is wide, as 320 exceeds 96, and its icon is 36; a 100 by 100 face with a
    // word gets 0.45 of its height, 45, cut to 44.
    const float side = std::min(box.size.y * (wide || text.empty() ? 0.6f : 0.45f), 44.0f);  // canvas units of the icon
    J picture, label;
    if (text.empty()) {
        picture = Icon("Icon", {{0.5f, 0.5f}, {0, 0}, {side, side}}, icon, ink);
        label = Label("Label", {{0.5f, 0.5f}, {0, 0}, box.size}, text, fontSize, ink, true);
    } else if (wide) {
        // The three gaps are shared out as 15 before the icon, 5 after it and 10 behind the words.
        // On a 320 by 60 face the icon runs from 15 to 51 and the words, 254 wide, from 56 to 310.
        const float gap = 10.0f, words = box.size.x - side - 3.0f * gap;
        picture = Icon("Icon", {{0.0f, 0.5f}, {gap * 1.5f, 0}, {side, side}, {0.0f, 0.5f}}, icon, ink);
        label = Label("Label", {{1.0f, 0.5f}, {-gap, 0}, {words, box.size.y}, {1.0f, 0.5f}}, text, fontSize, ink, true);
    } else {
        picture = Icon("Icon", {{0.5f, 1.0f}, {0, -box.size.y * 0.12f}, {side, side}, {0.5f, 1.0f}}, icon, ink);
        label = Label("Label", {{0.5f, 0.0f}, {0, box.size.y * 0.08f}, {box.size.x, box.size.y * 0.4f}, {0.5f, 0.0f}}, text,
                      fontSize, ink, true);
    }
    return Ui(name, box, {ButtonFace(color)}, {picture, label});
}

J IconButton(const std::string& name, const Box& box, glm::vec4 color, const std::string& icon, const std::string& text,
             std::vector<J> onClick, int fontSize) {
    J button = IconFace(name, box, color, icon, text, fontSize);
    button["components"].push_back(ButtonControl(std::move(onClick)));
    return button;
}

J Icon(const std::string& name, const Box& box, const std::string& icon, glm::vec4 color) {
    return Ui(name, box, {{{"type", "Image"}, {"sprite", IconSprite(icon)}, {"color", Vec(color)}, {"raycastTarget", false}}});
}

}  // namespace toolkit
