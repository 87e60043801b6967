// Scene 1: the menu controller with every reference and listener, the camera over the
// level map, the map itself and the screen-space canvas with every screen.
#include "FrontScenes.h"
#include "Sprites.h"

namespace frontgen {
namespace {

std::string Screen(const std::string& name) { return std::string(kCanvas) + "/" + name; }
std::string OnCamera(const std::string& name) { return std::string(kCamera) + "/" + name; }

J ControllerFields() {
    J lvlImages = J::array();
    for (int n = 1; n <= kLevels; ++n) lvlImages.push_back("LevelsScreen/MapCanvas/Levels/L" + std::to_string(n));
    J paths = J::array();
    for (int p = 0; p < kSections; ++p) paths.push_back("LevelsScreen/Paths/Path" + std::to_string(p));
    J stars = J::array();
    for (int s = 0; s <= 3; ++s) stars.push_back(StarsSprite(s));
    const std::string settings = Screen("SettingsScreen/Card");
    const std::string guns = Screen("GunSelScreen");
    return {{"type", "UiManager"},
            {"GunSelScreen", guns},
            {"MainScreen", Screen("MainScreen")},
            {"StoreScreen", Screen("StoreScreen")},
            {"SettingsScreen", Screen("SettingsScreen")},
            {"ControlsScreen", Screen("ControlsScreen")},
            {"CoinsHolder", Screen("CoinsHolder")},
            {"PermissionScreen", Screen("PermissionScreen")},
            {"SplashScreen", Screen("SplashScreen")},
            {"LevelselectionScreen", Screen("LevelselectionScreen")},
            {"Background", OnCamera("Background")},
            {"GunSel3dScreen", std::string(kGunStagePath)},
            {"LevelsScreen", "LevelsScreen"},
            {"Bottle3DonScreen", OnCamera("Bottle3DonScreen")},
            {"_pointLight", std::string(kGunStagePath) + "/StageLight"},
            {"_vignete", Screen("Vignette")},
            {"StarSprites", stars},
            {"_controlsImg", J::array({Screen("ControlsScreen/Card/Picture0"), Screen("ControlsScreen/Card/Picture1")})},
            {"_controlsMark", J::array({Screen("ControlsScreen/Card/RightHand/Chosen"), Screen("ControlsScreen/Card/LeftHand/Chosen")})},
            {"loadSceneObj", {{"template", kLoadingTemplate}}},
            {"lvl", "LevelNumber"},
            {"CurrentLvlAnim", "level_current"},
            {"MusicSlider", settings + "/Music"},
            {"SFXSlider", settings + "/Effects"},
            {"senSlider", settings + "/Sensitivity"},
            {"musicOnIcon", settings + "/MusicToggle/On"},
            {"sfxOnIcon", settings + "/EffectsToggle/On"},
            {"lvlImages", lvlImages},
            {"lockedColor", Vec(glm::vec4(0.72f, 0.68f, 0.62f, 1.0f))},  // a pale grey: its ink number reads when disabled
            {"completedColor", Vec(glm::vec4(0.45f, 0.85f, 0.4f, 1.0f))},
            {"inLevelColor", Vec(glm::vec4(0.45f, 0.7f, 1.0f, 1.0f))},
            {"priceTxt", guns + "/Action/Label"},
            {"coinsTxt", Screen("CoinsHolder/Count")},
            {"GunNameTxt", guns + "/GunName"},
            {"unlockguntxt", guns + "/UnlockHint"},
            {"RewardGunNo", "RewardGunNo"},
            {"RewardCoins", "RewardCoins"},
            {"gunsArr", GunCatalogue()},
            {"LeaderboardEvent", "LeaderboardEvent"},
            {"infomsg", "NoticeText"},
            {"NoticeEvent", "ShowNotice"},
            {"CrossPromoButton", Screen("MainScreen/Promo")},
            {"googleplaygamesActive", kDiscSprite},
            {"loginicon", Screen("MainScreen/SignIn/Icon")},
            {"logintext", Screen("MainScreen/SignIn/Text")},
            {"MapPaths", paths},
            {"gunAchievement", "achievement_the_collector"}};
}

J MenuController() {
    auto on = [](const std::string& channel, const std::string& op) { return Listener(channel + "Listener", channel, {Menu(op)}); };
    return Object("MenuController", {ControllerFields()},
                  {on("FreeCoinsEvent", "rewardfreecoins"), on("SigninEvent", "signInText"), on("SignoutEvent", "signOutText"),
                   on("CloudToLocalData", "UpdateLocalData"),
                   // A watched double-reward video claims the day, then pays it with the coins twice.
                   Listener("DDRewardEventListener", "DDRewardEvent",
                            {Action("DailyRewards", "DailyRewardsInterface", "doreward"), Menu("OnDailyRewardGunClaim")})});
}

J Sun() {
    J sun = Object("Sun", {{{"type", "Light"}, {"lightType", "Directional"}, {"color", Vec(glm::vec4(1.0f, 0.93f, 0.8f, 1.0f))}, {"intensity", 1.1f}}});
    return Rotate(sun, {40.0f, -25.0f, 0.0f});
}

J ScreenCanvas() {
    std::vector<J> screens;
    // Drawn behind every screen; the menu switches it off with the main menu.
    screens.push_back(Ui("Vignette", {{0.5f, 0.5f}, {0, 0}, kReference * 1.2f},
                         {{{"type", "Image"}, {"sprite", kVignetteSprite}, {"enabled", false}, {"raycastTarget", false}}}));
    for (J& s : MainScreens()) {
        // The daily window may open on a first visit: the consent screen stays above it.
        if (s["name"] == "PermissionScreen") screens.push_back(DailyRewardWindow());
        screens.push_back(s);
    }
    screens.push_back(MapOverlay());
    for (J& s : GunAndStoreScreens()) screens.push_back(s);
    screens.push_back(CoinsHolder());
    screens.push_back(PurchaseDialogScreen());
    screens.push_back(SplashCover());
    return RootCanvas(kCanvas, 10, {}, screens);
}

}  // namespace

J MenuScene() {
    // Its own save store, as the level and the range have, for a run started on the menu; a
    // run through the splash keeps the splash's and this copy goes.
    J store = Object("DataManager", {{{"type", "DataManager"}, {"totalLevels", kLevels}}});
    return {{"name", "menu"},
            {"objects", J::array({store, MenuController(), MenuCamera(), Sun(), MapWorld(), ScreenCanvas(), DailyRewardsObject()})}};
}

}  // namespace frontgen
