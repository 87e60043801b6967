#pragma once
// What frontgen writes: each builder returns the file's JSON; main.cpp writes them.
#include "Widgets.h"
#include "tools/common/LevelCount.h"

namespace frontgen {

// Scene 0: the single instances kept for the whole run, the notice popup and the countdown.
J SplashScene();
// Scene 1: every screen of the menu, the map, the gun stage and the store.
J MenuScene();
// assets/templates/LoadingScreen.json, copied by the menu and the level for a scene change.
J LoadingScreenTemplate();
// assets/templates/TestAds.json, the desktop test ad network's screen.
J TestAdsTemplate();
// The ads manager's loading overlay (its adloadimg), a child of its object.
J AdLoadingOverlay();
// The gun catalogue as the menu controller's gunsArr (12 entries).
J GunCatalogue();
// assets/templates/DailyRewardCell.json: one day of the daily-reward window.
J DailyRewardCellTemplate();

// Animation clips and controllers, by file name under assets/anim.
struct AnimFile {
    std::string file;
    J json;
};
std::vector<AnimFile> FrontAnimations();

// Names shared between the builders.
inline constexpr const char* kLoadingTemplate = "LoadingScreen";
inline constexpr const char* kDailyRewardCellTemplate = "DailyRewardCell";
inline constexpr const char* kTestAdsTemplate = "TestAds";
inline constexpr const char* kNoticeClip = "notice_popup";
inline constexpr const char* kCamera = "MainCamera";             // the menu's camera, moved over the map
inline constexpr const char* kGunStagePath = "MainCamera/GunStage";  // the gun models, in front of the camera
inline constexpr const char* kCanvas = "Canvas";                 // the menu's screens
inline constexpr int kLevels = kLevelCount;                      // level buttons on the map
inline constexpr int kSections = 16;                             // map sections (path segments)

// Parts of the menu scene, each in its own file.
J MapWorld();         // LevelsScreen: the map's ground, buttons, path segments and panning
J MapOverlay();       // LevelselectionScreen: section name, stars, back
J MenuCamera();       // the camera with the main menu's backdrop, bottles and the gun stage
J MainScreens();      // main menu, settings, controls, consent (an array)
J CoinsHolder();      // the coin balance over the gun screen and the store
J SplashCover();      // the menu's own cover, lifted on the first opening in a run
J GunAndStoreScreens();  // gun screen panel and store (an array)
J PurchaseDialogScreen();  // the desktop store's confirmation, above every screen
J DailyRewardsObject();   // the calendar's rules and window component
J DailyRewardWindow();    // its window on the menu canvas

// Parts of the splash scene kept for the whole run.
J GamesServices();  // the games-services manager with the desktop account's panels
J Reminder();       // the come-back reminder


}  // namespace frontgen
