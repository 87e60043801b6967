#pragma once
// Builders for screen-space UI objects and the level's canvas: HUD, crosshair, hit marker,
// objective, pause, loss and win screens, rate prompt and notices.
#include <string>
#include <vector>

#include "SceneJson.h"

namespace levelgen {

struct Box {
    glm::vec2 anchor{0.5f};  // the same min and max: pinned to a point of the parent
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};
J Rect(const Box& b);
J Stretch();  // covers the parent

J UiObject(const std::string& name, const Box& box, std::vector<J> components = {}, std::vector<J> children = {});
J Label(const std::string& name, const Box& box, const std::string& text, int fontSize, glm::vec4 color = glm::vec4(1.0f),
        bool bold = false, int alignment = 4);
J Panel(const std::string& name, const Box& box, glm::vec4 color, std::vector<J> children = {});
J UiButton(const std::string& name, const Box& box, glm::vec4 color, const std::string& text, std::vector<J> onClick,
           int fontSize = 26);

inline constexpr glm::vec2 kReference{1280.0f, 720.0f};

// The crosshair in the middle of the screen, "Crosshair".
J Crosshair();
// A HUD counter: a dark back, a caption and the number in its child "Count".
J Counter(const std::string& name, const Box& box, const std::string& caption, const std::string& value);
// "Sensitivity" under Canvas/Hud, turning the touch aiming of Player/View.
J SensitivitySlider();

// The canvas at the scene root "Canvas".
J BuildCanvas();
// Clips of the UI animations (stars, crosshair, hit marker, notices).
bool WriteUiAnimation(const std::string& assetDir);

}  // namespace levelgen
