#pragma once
// Builders for screen-space UI objects in the scene-file JSON: layout boxes, panels,
// labels and buttons, all in one look: rounded panels with a border and a soft shadow,
// rounded buttons with pressed, highlighted (pointer over or focused) and disabled tints,
// and white icons. frontgen draws the pictures named here.
#include <string>
#include <vector>

#include "tools/common/Palette.h"
#include "tools/common/SceneJson.h"

namespace toolkit {

inline constexpr glm::vec2 kReference{1280.0f, 720.0f};  // canvas reference size in pixels
// The test ad banner's strip along the bottom of the screen: lower than the HUD's bottom
// row (40 up), so it never covers the fire button or the ammunition count.
inline constexpr float kBannerHeight = 36.0f;

inline constexpr const char* kPanelSprite = "ui/panel.png";
inline constexpr const char* kButtonSprite = "ui/button.png";
inline constexpr const char* kBarSprite = "ui/bar.png";  // a stat bar's rounded fill
inline constexpr int kStyleSpriteSize = 96;      // pixels of the panel and button pictures
inline constexpr float kStyleSliceFraction = 0.25f;  // of those pictures in each kept edge
inline constexpr float kStyleCorner = 24.0f;     // canvas units each kept edge is drawn at
// The scope's picture: a round view, its reticle and the dark surround, drawn square.
inline constexpr const char* kScopeViewSprite = "ui/scope_view.png";
// An icon frontgen draws, white on clear, tinted where it is used: coin, star, pause,
// scope, fire, settings, store, guns, sound, music, next, retry, home, rate, awards.
std::string IconSprite(const std::string& icon);  // "ui/icons/<icon>.png"

struct Box {
    glm::vec2 anchor{0.5f};  // the same min and max: pinned to a point of the parent
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

J Rect(const Box& b);
J Stretch();  // covers the parent
// The object kept clear of a phone's notch and system bars by the engine's SafeArea.
J ClearOfNotch(J object);

// The object with `rect` as its first component, unless it has a RectTransform already.
J WithRect(J object, const J& rect);
// An object laid out in `box` (see WithRect).
J Ui(const std::string& name, const Box& box, std::vector<J> components = {}, std::vector<J> children = {});
// alignment: a TextAnchor name ("MiddleLeft", "MiddleCenter", "MiddleRight").
J Label(const std::string& name, const Box& box, const std::string& text, int fontSize, glm::vec4 color = glm::vec4(1.0f),
        bool bold = false, const char* alignment = "MiddleCenter");
// The Image component of a button's rounded face, tinted by color.
J ButtonFace(glm::vec4 color);
// The Button component running onClick, with the shared state tints: lighter under a
// pointer or the focus, darker held down, greyed and half clear when it cannot be pressed.
J ButtonControl(std::vector<J> onClick);
// A rounded panel tinted by color.
J Panel(const std::string& name, const Box& box, glm::vec4 color, std::vector<J> children = {});
// A button running onClick, with a bold label "Label" (which exists even when empty) in
// white or ink, whichever reads better on color.
J Button(const std::string& name, const Box& box, glm::vec4 color, const std::string& text, std::vector<J> onClick,
         int fontSize = 26);
// A button's look without its control: the rounded face tinted by color with an icon
// "Icon" and its word "Label" (the icon left of the word on a wide face, above it on one
// about as high as it is wide, alone in the middle without a word).
J IconFace(const std::string& name, const Box& box, glm::vec4 color, const std::string& icon, const std::string& text,
           int fontSize = 24);
// IconFace with a Button running onClick.
J IconButton(const std::string& name, const Box& box, glm::vec4 color, const std::string& icon, const std::string& text,
             std::vector<J> onClick, int fontSize = 24);
// An icon picture tinted by color, letting pointers through.
J Icon(const std::string& name, const Box& box, const std::string& icon, glm::vec4 color = colour::kWhite);

}  // namespace toolkit
