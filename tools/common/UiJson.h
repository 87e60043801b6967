#pragma once
// Builders for screen-space UI objects in the scene-file JSON: layout boxes, panels,
// labels and buttons.
#include <string>
#include <vector>

#include "tools/common/SceneJson.h"

namespace toolkit {

inline constexpr glm::vec2 kReference{1280.0f, 720.0f};  // canvas reference size in pixels
// The test ad banner's strip along the bottom of the screen: lower than the HUD's bottom
// row (40 up), so it never covers the fire button or the ammunition count.
inline constexpr float kBannerHeight = 36.0f;

struct Box {
    glm::vec2 anchor{0.5f};  // the same min and max: pinned to a point of the parent
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

J Rect(const Box& b);
J Stretch();  // covers the parent

// The object with `rect` as its first component, unless it has a RectTransform already.
J WithRect(J object, const J& rect);
// An object laid out in `box` (see WithRect).
J Ui(const std::string& name, const Box& box, std::vector<J> components = {}, std::vector<J> children = {});
// alignment: a TextAnchor name ("MiddleLeft", "MiddleCenter", "MiddleRight").
J Label(const std::string& name, const Box& box, const std::string& text, int fontSize, glm::vec4 color = glm::vec4(1.0f),
        bool bold = false, const char* alignment = "MiddleCenter");
J Panel(const std::string& name, const Box& box, glm::vec4 color, std::vector<J> children = {});
// A button running onClick, with a white bold label (which exists even when empty).
J Button(const std::string& name, const Box& box, glm::vec4 color, const std::string& text, std::vector<J> onClick,
         int fontSize = 26);

}  // namespace toolkit
