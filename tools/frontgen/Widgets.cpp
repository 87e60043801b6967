#include "Widgets.h"

#include <algorithm>

namespace frontgen {

using levelgen::Action;
using levelgen::Object;
using levelgen::Vec;

J Rect(const Box& b) {
    return {{"type", "RectTransform"}, {"anchorMin", Vec(b.anchor)}, {"anchorMax", Vec(b.anchor)}, {"pivot", Vec(b.pivot)},
            {"anchoredPosition", Vec(b.position)}, {"sizeDelta", Vec(b.size)}};
}

J StretchRect() {
    return {{"type", "RectTransform"}, {"anchorMin", Vec(glm::vec2(0.0f))}, {"anchorMax", Vec(glm::vec2(1.0f))},
            {"sizeDelta", Vec(glm::vec2(0.0f))}};
}

namespace {
J WithRect(J j, const J& rect) {
    J& list = j["components"];
    if (!list.is_array()) list = J::array();
    const bool hasRect = std::any_of(list.begin(), list.end(), [](const J& c) { return c.value("type", "") == "RectTransform"; });
    if (!hasRect) list.insert(list.begin(), rect);
    return j;
}
}  // namespace

J Ui(const std::string& name, const Box& box, std::vector<J> components, std::vector<J> children) {
    return WithRect(Object(name, std::move(components), std::move(children)), Rect(box));
}

J Stretched(const std::string& name, std::vector<J> components, std::vector<J> children) {
    return WithRect(Object(name, std::move(components), std::move(children)), StretchRect());
}

J Inactive(J object) {
    object["active"] = false;
    return object;
}

J Label(const std::string& name, const Box& box, const std::string& text, int fontSize, glm::vec4 color, bool bold, int alignment) {
    return Ui(name, box,
              {{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"color", Vec(color)}, {"bold", bold},
                {"alignment", alignment}, {"raycastTarget", false}}});
}

J Panel(const std::string& name, const Box& box, glm::vec4 color, std::vector<J> children) {
    return Ui(name, box, {{{"type", "Image"}, {"color", Vec(color)}}}, std::move(children));
}

J Picture(const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color) {
    return Ui(name, box, {{{"type", "Image"}, {"sprite", sprite}, {"color", Vec(color)}, {"raycastTarget", false}}});
}

J FilledImage(const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color, int fillMethod, float fillAmount) {
    J image = {{"type", "Image"}, {"color", Vec(color)}, {"imageType", 1}, {"fillMethod", fillMethod},
               {"fillAmount", fillAmount}, {"raycastTarget", false}};
    if (!sprite.empty()) image["sprite"] = sprite;
    return Ui(name, box, {image});
}

J Menu(const std::string& op) { return Action("MenuController", "UiManager", op); }
J Click() { return Menu("buttonSound"); }
J Menu(const std::string& op, J arg) { return Action("MenuController", "UiManager", op, std::move(arg)); }

J Button(const std::string& name, const Box& box, glm::vec4 color, const std::string& text, std::vector<J> onClick, int fontSize) {
    // The label exists even when empty: some are written by the menu (the gun action).
    J label = Label("Label", {{0.5f, 0.5f}, {0, 0}, box.size}, text, fontSize, colour::kWhite, true);
    return Ui(name, box, {{{"type", "Image"}, {"color", Vec(color)}}, {{"type", "Button"}, {"onClick", std::move(onClick)}}}, {label});
}

J Slider(const std::string& name, const std::string& path, const Box& box, float min, float max, float value,
         std::vector<J> onValueChanged) {
    // The slider stretches both over its own height (anchors 0..1 in y): sizes here are
    // what they add to it, so the fill sits inset and the handle stands out a little.
    J fill = Ui("Fill", {{0.0f, 0.5f}, {0, 0}, {0, -box.size.y * 0.4f}, {0.0f, 0.5f}},
                {{{"type", "Image"}, {"color", Vec(colour::kGold)}, {"raycastTarget", false}}});
    J handle = Ui("Handle", {{0.0f, 0.5f}, {0, 0}, {box.size.y * 0.7f, box.size.y * 0.25f}},
                  {{{"type", "Image"}, {"color", Vec(colour::kWhite)}}});
    return Ui(name, box,
              {{{"type", "Image"}, {"color", Vec(colour::kShade)}},
               {{"type", "Slider"},
                {"fillRect", path + "/Fill"},
                {"handleRect", path + "/Handle"},
                {"minValue", min},
                {"maxValue", max},
                {"value", value},
                {"onValueChanged", std::move(onValueChanged)}}},
              {fill, handle});
}

J RootCanvas(const std::string& name, int sortingOrder, std::vector<J> extraComponents, std::vector<J> children) {
    std::vector<J> components = {{{"type", "Canvas"},
                                  {"sortingOrder", sortingOrder},
                                  {"scaleMode", 1},
                                  {"referenceResolution", Vec(kReference)},
                                  {"matchWidthOrHeight", 0.5f}},
                                 {{"type", "RectTransform"}}};
    components.insert(components.end(), extraComponents.begin(), extraComponents.end());
    return Object(name, std::move(components), std::move(children));
}

}  // namespace frontgen
