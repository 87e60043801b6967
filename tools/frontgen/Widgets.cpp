/*
 * Builds the JSON for the front end's common UI pieces, each returned as a value that the caller
 * nests in a larger tree. The functions keep no state, so they can be called in any order. Sliders
 * and canvases assemble their own component lists, while the menu helpers produce actions that go
 * into a button's or slider's list.
 */
#include "Widgets.h"

namespace frontgen {

J Stretched(const std::string& name, std::vector<J> components, std::vector<J> children) {
    return WithRect(Object(name, std::move(components), std::move(children)), Stretch());
}

J Inactive(J object) {
    // The object came in by value, so the caller's own copy stays active unless it uses the
    // result.
    object["active"] = false;
    return object;
}

J Picture(const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color) {
    // With raycastTarget off, a picture laid over a button doesn't swallow its clicks.
    return Ui(name, box, {{{"type", "Image"}, {"sprite", sprite}, {"color", Vec(color)}, {"raycastTarget", false}}});
}

J FilledImage(const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color, const char* fillMethod,
              float fillAmount) {
    J image = {{"type", "Image"}, {"color", Vec(color)}, {"imageType", "Filled"}, {"fillMethod", fillMethod},
               {"fillAmount", fillAmount}, {"raycastTarget", false}};
    // An empty sprite name leaves the key out altogether, so the image is written with its colour
    // and fill settings alone.
    if (!sprite.empty()) image["sprite"] = sprite;
    return Ui(name, box, {image});
}

J Menu(const std::string& op) { return Action("MenuController", "UiManager", op); }
J Click() { return Menu("buttonSound"); }
J Menu(const std::string& op, J arg) { return Action("MenuController", "UiManager", op, std::move(arg)); }

J PanelSound() { return {{"type", "SfxOnShow"}, {"sound", "_PanelSFX"}}; }

J Slider(const std::string& name, const std::string& path, const Box& box, float min, float max, float value,
         std::vector<J> onValueChanged) {
    // The slider stretches both over its own height (anchors 0..1 in y): sizes here are
    // what they add to it, so the fill sits inset and the handle stands out a little.
    J fill = Ui("Fill", {{0.0f, 0.5f}, {0, 0}, {0, -box.size.y * 0.4f}, {0.0f, 0.5f}},
                {{{"type", "Image"}, {"color", Vec(colour::kGold)}, {"raycastTarget", false}}});
    // For a slider 40 high, the fill adds -16 and ends up 24 high, while the handle is 28 wide and
    // 40 + 10 = 50 high. The fill ignores raycasts; the handle keeps the default.
    J handle = Ui("Handle", {{0.0f, 0.5f}, {0, 0}, {box.size.y * 0.7f, box.size.y * 0.25f}},
                  {{{"type", "Image"}, {"color", Vec(colour::kWhite)}}});
    // Fill and Handle are direct children, so path must lead to this very object or both
    // references miss.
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

J BackButton() {
    return ClearOfNotch(Button("Back", {{0.0f, 1.0f}, {80, -50}, {120, 56}}, colour::kWood, "Back", {Menu("PopRange")}));
}

J RootCanvas(const std::string& name, int sortingOrder, std::vector<J> extraComponents, std::vector<J> children) {
    // A match of 0.5 weighs width and height equally when the screen's shape differs from
    // kReference.
    std::vector<J> components = {{{"type", "Canvas"},
                                  {"sortingOrder", sortingOrder},
                                  {"scaleMode", "ScaleWithScreenSize"},
                                  {"referenceResolution", Vec(kReference)},
                                  {"matchWidthOrHeight", 0.5f}},
                                 {{"type", "RectTransform"}}};
    components.insert(components.end(), extraComponents.begin(), extraComponents.end());
    return Object(name, std::move(components), std::move(children));
}

}  // namespace frontgen
