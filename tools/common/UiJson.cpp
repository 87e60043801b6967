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

J WithRect(J object, const J& rect) {
    J& list = object["components"];
    if (!list.is_array()) list = J::array();
    const bool hasRect = std::any_of(list.begin(), list.end(), [](const J& c) { return c.value("type", "") == "RectTransform"; });
    if (!hasRect) list.insert(list.begin(), rect);
    return object;
}

J Ui(const std::string& name, const Box& box, std::vector<J> components, std::vector<J> children) {
    return WithRect(Object(name, std::move(components), std::move(children)), Rect(box));
}

J Label(const std::string& name, const Box& box, const std::string& text, int fontSize, glm::vec4 color, bool bold,
        const char* alignment) {
    return Ui(name, box,
              {{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"color", Vec(color)}, {"bold", bold},
                {"alignment", alignment}, {"raycastTarget", false}}});
}

J Panel(const std::string& name, const Box& box, glm::vec4 color, std::vector<J> children) {
    return Ui(name, box, {{{"type", "Image"}, {"color", Vec(color)}}}, std::move(children));
}

J Button(const std::string& name, const Box& box, glm::vec4 color, const std::string& text, std::vector<J> onClick,
         int fontSize) {
    J label = Label("Label", {{0.5f, 0.5f}, {0, 0}, box.size}, text, fontSize, glm::vec4(1.0f), true);
    return Ui(name, box, {{{"type", "Image"}, {"color", Vec(color)}}, {{"type", "Button"}, {"onClick", std::move(onClick)}}},
              {label});
}

}  // namespace toolkit
