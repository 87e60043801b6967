#pragma once
// What frontgen writes: each builder returns the file's JSON; main.cpp writes them.
#include "Widgets.h"

namespace frontgen {

// Scene 0: the single instances kept for the whole run, the notice popup and the countdown.
J SplashScene();
// Scene 1: every screen of the menu, the map, the gun stage and the store.
J MenuScene();
// assets/templates/LoadingScreen.json, copied by the menu and the level for a scene change.
J LoadingScreenTemplate();
// The gun catalogue as the menu controller's gunsArr (12 entries).
J GunCatalogue();

// Animation clips and controllers, by file name under assets/anim.
struct AnimFile {
    std::string file;
    J json;
};
std::vector<AnimFile> FrontAnimations();

// Names shared between the builders.
inline constexpr const char* kLoadingTemplate = "LoadingScreen";
inline constexpr const char* kNoticeClip = "notice_popup";

}  // namespace frontgen
