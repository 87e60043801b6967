// The loading-screen template: a full-screen cover with the progress bar, moved by its
// animation controller (see Animations.cpp), over a shield that takes the presses.
#include "FrontScenes.h"

namespace frontgen {


J LoadingScreenTemplate() {
    const float offscreen = -(kReference.x + 200.0f);
    J cover = Ui("Cover", {{0.5f, 0.5f}, {offscreen, 0}, {kReference.x + 200.0f, kReference.y + 200.0f}},
                 {{{"type", "Image"}, {"color", Vec(colour::kDarkWood)}}},
                 {Label("Title", {{0.5f, 0.6f}, {0, 0}, {900, 120}}, "GLASSFIRE", 90, colour::kGold, true),
                  Label("Loading", {{0.5f, 0.45f}, {0, 0}, {600, 40}}, "Loading...", 28, colour::kPaper),
                  Panel("Bar", {{0.5f, 0.38f}, {0, 0}, {520, 22}}, colour::kShade,
                        {FilledImage("Fill", {{0.5f, 0.5f}, {0, 0}, {512, 14}}, "", colour::kGold, "Horizontal", 0.0f)})});
    // Invisible, but it takes every press from the first frame, while the cover still
    // slides in: a second press on the button that started the load reaches nothing.
    J shield = Stretched("InputShield", {{{"type", "Image"}, {"color", Vec(glm::vec4(0.0f))}}});
    return RootCanvas(kLoadingTemplate, 150,
                      {{{"type", "Animator"}, {"controller", "loading"}},
                       {{"type", "AsyncScenLoad"}, {"Filler", "Cover/Bar/Fill"}, {"lvl", "LevelNumber"},
                        {"infomsg", "NoticeText"}, {"NoticeEvent", "ShowNotice"}}},
                      {shield, cover});
}

}  // namespace frontgen
