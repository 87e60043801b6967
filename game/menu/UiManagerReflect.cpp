// The menu controller's fields and operations as the menu scene names them.
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/UiManager.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/StringVariable.h"

namespace glassfire {

// Binds text names to the controller's fields and methods, so the menu scene can fill the fields
// and call the operations. Fields are registered first, then the operations in groups, all on the
// one builder passed in. The text is the contract with the scene: a C++ member may be renamed
// freely as long as its string stays the same. Three operation names lead to a differently named
// method: "PushRange" calls PushScreen, while "LoopLevels" and "LoopLevels2" call the starters,
// which stop a running lay-out and start the new coroutine instead of merely returning it.
void UiManager::Reflect(gf::TypeBuilder<UiManager>& t) {
    // The compiler checks the member pointers but not the strings, so a misspelt name still
    // builds. Unusual spellings such as "onIapSucess" and "MainscreenContolsBtn" must therefore
    // stay exactly as the scene has them. Operations with a number take it as given, and the
    // methods check it themselves: LevelBtn expects a level counted from 1, setMappos a record
    // index counted from 0, OnGunsNextPrevious a step and onIapSucess a purchase code. Helpers
    // such as AcquireGun and SaveAndUpload are left out because they rely on checks or record
    // changes made by their C++ callers.
    t.Field("GunSelScreen", &UiManager::GunSelScreen)
        .Field("MainScreen", &UiManager::MainScreen)
        .Field("StoreScreen", &UiManager::StoreScreen)
        .Field("SettingsScreen", &UiManager::SettingsScreen)
        .Field("ControlsScreen", &UiManager::ControlsScreen)
        .Field("CoinsHolder", &UiManager::CoinsHolder)
        .Field("PermissionScreen", &UiManager::PermissionScreen)
        .Field("SplashScreen", &UiManager::SplashScreen)
        .Field("LevelselectionScreen", &UiManager::LevelselectionScreen)
        .Field("Background", &UiManager::Background)
        .Field("splash", &UiManager::splash)
        .Field("MainscreenContolsBtn", &UiManager::MainscreenContolsBtn)
        .Field("GiphyObj", &UiManager::GiphyObj)
        .Field("dailyrewardpanel", &UiManager::dailyrewardpanel)
        .Field("GunSel3dScreen", &UiManager::GunSel3dScreen)
        .Field("LevelsScreen", &UiManager::LevelsScreen)
        .Field("Bottle3DonScreen", &UiManager::Bottle3DonScreen)
        .Field("_pointLight", &UiManager::_pointLight)
        .Field("_vignete", &UiManager::_vignete)
        .Field("StarSprites", &UiManager::StarSprites)
        .Field("_controlsImg", &UiManager::_controlsImg)
        .Field("_controlsMark", &UiManager::_controlsMark)
        .Field("loadSceneObj", &UiManager::loadSceneObj)
        .Field("lvl", &UiManager::lvl)
        .Field("CurrentLvlAnim", &UiManager::CurrentLvlAnim)
        .Field("masterMixer", &UiManager::masterMixer)
        .Field("MusicSlider", &UiManager::MusicSlider)
        .Field("SFXSlider", &UiManager::SFXSlider)
        .Field("senSlider", &UiManager::senSlider)
        .Field("musicOnIcon", &UiManager::musicOnIcon)
        .Field("sfxOnIcon", &UiManager::sfxOnIcon)
        .Field("lvlImages", &UiManager::lvlImages)
        .Field("lockedColor", &UiManager::lockedColor)
        .Field("completedColor", &UiManager::completedColor)
        .Field("inLevelColor", &UiManager::inLevelColor)
        .Field("priceTxt", &UiManager::priceTxt)
        .Field("coinsTxt", &UiManager::coinsTxt)
        .Field("GunNameTxt", &UiManager::GunNameTxt)
        .Field("unlockguntxt", &UiManager::unlockguntxt)
        .Field("RewardGunNo", &UiManager::RewardGunNo)
        .Field("RewardCoins", &UiManager::RewardCoins)
        .Field("gunsArr", &UiManager::gunsArr)
        .Field("LeaderboardEvent", &UiManager::LeaderboardEvent)
        .Field("infomsg", &UiManager::infomsg)
        .Field("NoticeEvent", &UiManager::NoticeEvent)
        .Field("CrossPromoButton", &UiManager::CrossPromoButton)
        .Field("gamecenterActive", &UiManager::gamecenterActive)
        .Field("googleplaygamesActive", &UiManager::googleplaygamesActive)
        .Field("loginicon", &UiManager::loginicon)
        .Field("logintext", &UiManager::logintext)
        .Field("MapPaths", &UiManager::MapPaths)
        .Field("GunSelectcount", &UiManager::GunSelectcount)
        .Field("gunAchievement", &UiManager::gunAchievement)
        // screen stack, openers, settings
        .Op("PushRange", &UiManager::PushScreen)
        .Op("PopRange", &UiManager::PopRange)
        .Op("PopRange2", &UiManager::PopRange2)
        .Op("OnSettingsOpen", &UiManager::OnSettingsOpen)
        .Op("OnControlsOpen", &UiManager::OnControlsOpen)
        .Op("OnMusicChanged", &UiManager::OnMusicChanged)
        .Op("OnSfxChanged", &UiManager::OnSfxChanged)
        .Op("OnSensitivityChanged", &UiManager::OnSensitivityChanged)
        .Op("OncontrolChanged", &UiManager::OncontrolChanged)
        .Op("MusicBtn", &UiManager::MusicBtn)
        .Op("SfxBtn", &UiManager::SfxBtn)
        // coins, videos, sign-in, small actions
        .Op("UpdateCoins", &UiManager::UpdateCoins)
        .Op("rewardfreecoins", &UiManager::rewardfreecoins)
        .Op("callfreecoinsRVideo", &UiManager::callfreecoinsRVideo)
        .Op("callDayDoubleRVideo", &UiManager::callDayDoubleRVideo)
        .Op("signInText", &UiManager::signInText)
        .Op("signOutText", &UiManager::signOutText)
        .Op("LeaderboardLogin", &UiManager::LeaderboardLogin)
        .Op("PermissionScreenCheck", &UiManager::PermissionScreenCheck)
        .Op("OnAgreeBtn", &UiManager::OnAgreeBtn)
        .Op("SplashtoHome", &UiManager::SplashtoHome)
        .Op("onHome", &UiManager::onHome)
        .Op("openUrl", &UiManager::openUrl)
        .Op("buttonSound", &UiManager::buttonSound)
        .Op("showbanner", &UiManager::showbanner)
        .Op("showbnnr", &UiManager::showbnnr)
        .Op("savedatacloud", &UiManager::savedatacloud)
        // level map
        .Op("LoopLevels", &UiManager::StartLoopLevels)
        .Op("LoopLevels2", &UiManager::StartLoopLevels2)
        .Op("setMappos", &UiManager::setMappos)
        .Op("OnPlayBtn", &UiManager::OnPlayBtn)
        .Op("LevelBtn", &UiManager::LevelBtn)
        .Op("UpdateLocalData", &UiManager::UpdateLocalData)
        // gun screen and store
        .Op("OnGunsOpen", &UiManager::OnGunsOpen)
        .Op("OnGunsNextPrevious", &UiManager::OnGunsNextPrevious)
        .Op("OnGunSelected", &UiManager::OnGunSelected)
        .Op("OnDailyRewardGunClaim", &UiManager::OnDailyRewardGunClaim)
        .Op("OnStoreOpen", &UiManager::OnStoreOpen)
        .Op("onIapSucess", &UiManager::onIapSucess)
        .Op("OnRemoveAdsIapSuccess", &UiManager::OnRemoveAdsIapSuccess);
}

}  // namespace glassfire
