// The loading screen's cover and uncover (with its two events) and the notice popup.
#include "FrontScenes.h"

namespace frontgen {
namespace {

J Keys(std::initializer_list<glm::vec2> keys) {
    J list = J::array();
    for (glm::vec2 k : keys) list.push_back(Vec(k));
    return list;
}

J Curve(const std::string& path, const std::string& component, const std::string& property, J keys) {
    return {{"path", path}, {"component", component}, {"property", property}, {"keys", std::move(keys)}};
}

// Covered from 0.45 s (OnLoadScene holds it there while the scene loads); the cover
// slides away and the last event removes the loading screen.
constexpr float kCovered = 0.45f;
constexpr float kEnd = 1.1f;

J LoadingCoverClip() {
    const float width = kReference.x + 200.0f;
    return {{"length", kEnd},
            {"loop", false},
            {"curves", J::array({Curve("Cover", "RectTransform", "anchoredPosition.x",
                                       Keys({{0.0f, -width}, {kCovered, 0.0f}, {kCovered + 0.15f, 0.0f}, {kEnd, width}}))})},
            {"events", J::array({{{"time", kCovered}, {"op", "OnLoadScene"}}, {{"time", kEnd}, {"op", "OnAnimFinished"}}})}};
}

J LoadingController() {
    return {{"layers", J::array({{{"name", "Base"},
                                  {"default", "Cover"},
                                  {"states", J::array({{{"name", "Cover"}, {"clip", "loading_cover"}, {"loop", false}}})}}})}};
}

// Pops the notice box in, holds it for two seconds and shrinks it away.
J NoticeClip() {
    J keys = Keys({{0.0f, 0.0f}, {0.18f, 1.1f}, {0.3f, 1.0f}, {2.3f, 1.0f}, {2.5f, 0.0f}});
    return {{"length", 2.5f},
            {"loop", false},
            {"curves", J::array({Curve("Box", "Transform", "scale.x", keys), Curve("Box", "Transform", "scale.y", keys)})}};
}

// The map camera's move when the map opens: it comes in from further back (z only, so the
// x that the map lay-out chose stays).
J MapCameraClip() {
    return {{"length", 0.6f}, {"loop", false},
            {"curves", J::array({Curve("", "Transform", "position.z", Keys({{0.0f, -11.0f}, {0.6f, -8.0f}}))})}};
}

// The current level's button breathes.
J CurrentLevelClip() {
    J keys = Keys({{0.0f, 0.9f}, {0.5f, 1.05f}, {1.0f, 0.9f}});
    return {{"length", 1.0f}, {"loop", true},
            {"curves", J::array({Curve("", "Transform", "scale.x", keys), Curve("", "Transform", "scale.y", keys)})}};
}

// The menu's splash cover holds for the menu's start, then fades out.
J SplashCoverClip() {
    return {{"length", 2.2f}, {"loop", false},
            {"curves", J::array({Curve("", "CanvasGroup", "alpha", Keys({{0.0f, 1.0f}, {1.6f, 1.0f}, {2.2f, 0.0f}}))})}};
}

// The store fades in.
J StoreOpenClip() {
    return {{"length", 0.25f}, {"loop", false},
            {"curves", J::array({Curve("", "CanvasGroup", "alpha", Keys({{0.0f, 0.0f}, {0.25f, 1.0f}}))})}};
}

}  // namespace

std::vector<AnimFile> FrontAnimations() {
    return {{"map_camera_intro.clip.json", MapCameraClip()},
            {"level_current.clip.json", CurrentLevelClip()},
            {"store_open.clip.json", StoreOpenClip()},
            {"splash_cover_fade.clip.json", SplashCoverClip()},
            {"loading_cover.clip.json", LoadingCoverClip()},
            {"loading.controller.json", LoadingController()},
            {std::string(kNoticeClip) + ".clip.json", NoticeClip()}};
}

}  // namespace frontgen
