#pragma once
// The one controller of the menu scene: its screens through a screen stack, the settings
// held in the saved record, the coin balance and sign-in label, the first-visit consent
// screen, the level map's lay-out and level choice, the gun screen and the store with
// its purchases. Nearly every public operation is bound to a button, slider or event
// listener in the menu scene.
//
// Frame by frame:
//   created        empty screen stack; asks for the launch interstitial
//   first frame    overlay off, sign-in label, volumes and sensitivity from the record,
//                  control layout, equipped gun, map lay-out (once), then either the
//                  consent screen 2.5 s later (first visit) or the main menu with its
//                  covers lifted 2 s later
//   every frame    the back key (escape) closes the screens opened last
//   late tick      a changed setting is saved (one save a frame however many changed)
//
// Files: UiManager.cpp (start-up, stack, settings, small actions), UiManagerMap.cpp (the
// level map), UiManagerGuns.cpp (gun screen, store, purchases).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "game/audio/SoundSettings.h"
#include "game/menu/Gun.h"
#include "game/menu/GunRules.h"

namespace gf {
class AnimationClip;
class AudioMixer;
class Image;
class Light;
class LineRenderer;
class Slider;
class Text;
}  // namespace gf

namespace glassfire {

class Floatvariable;
class GameEvent;
class StringVariable;
class DataManager;

class UiManager : public gf::Component {
public:
    using Screen = gf::Ref<gf::GameObject>;

    // ---- set in the scene (screens are shown by activating them)
    Screen GunSelScreen;          // gun screen, 2D panel
    Screen MainScreen;
    Screen StoreScreen;           // with a CanvasGroup and an Animation
    Screen SettingsScreen;
    Screen ControlsScreen;
    Screen CoinsHolder;           // coin balance over the gun screen and the store
    Screen PermissionScreen;      // first-visit consent
    Screen SplashScreen;          // the menu's own cover, lifted on the first opening in a run
    Screen LevelselectionScreen;  // the map's labels and buttons
    Screen Background;
    gf::Ref<gf::GameObject> splash, MainscreenContolsBtn, GiphyObj, dailyrewardpanel;  // no behaviour
    Screen GunSel3dScreen;        // the gun models' stage
    Screen LevelsScreen;          // the level map
    Screen Bottle3DonScreen;      // bottle decoration of the main menu
    gf::Ref<gf::Light> _pointLight;
    gf::Ref<gf::Image> _vignete;
    std::vector<std::string> StarSprites;               // sprite per star count (0..3)
    std::vector<gf::Ref<gf::GameObject>> _controlsImg;  // picture per control type
    std::vector<gf::Ref<gf::GameObject>> _controlsMark; // per control type: marks its button as chosen
    gf::Prefab loadSceneObj;                            // the loading screen
    Floatvariable* lvl = nullptr;                       // level number handed to the level scene
    const gf::AnimationClip* CurrentLvlAnim = nullptr;  // played on the current level's button
    gf::AudioMixer* masterMixer = nullptr;              // "MusicVol", "SfxVol" in dB
    gf::Ref<gf::Slider> MusicSlider, SFXSlider, senSlider;
    gf::Ref<gf::GameObject> musicOnIcon, sfxOnIcon;     // the toggles' "on" pictures
    std::vector<gf::Ref<gf::Image>> lvlImages;          // level buttons, index = record index
    glm::vec4 lockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 completedColor{0.4f, 1.0f, 0.4f, 1.0f};
    glm::vec4 inLevelColor{0.4f, 0.6f, 1.0f, 1.0f};
    gf::Ref<gf::Text> priceTxt;                         // the gun screen's action label
    gf::Ref<gf::Text> coinsTxt;
    gf::Ref<gf::Text> GunNameTxt, unlockguntxt;
    Floatvariable* RewardGunNo = nullptr;               // daily reward: gun index
    Floatvariable* RewardCoins = nullptr;               // daily reward: coins
    std::vector<Gun> gunsArr;                           // the catalogue, at most 12
    GameEvent* LeaderboardEvent = nullptr;              // asks for the games-service sign-in
    StringVariable* infomsg = nullptr;                  // text of the next notice
    GameEvent* NoticeEvent = nullptr;                   // shows infomsg in the notice popup
    gf::Ref<gf::GameObject> CrossPromoButton;           // no behaviour
    std::string gamecenterActive;                       // no behaviour
    std::string googleplaygamesActive;                  // sprite put on loginicon
    gf::Ref<gf::Image> loginicon;
    gf::Ref<gf::Text> logintext;
    std::vector<gf::Ref<gf::LineRenderer>> MapPaths;    // path segment per section (16)
    std::int32_t GunSelectcount = 0;                    // catalogue index shown on the gun screen
    std::string gunAchievement;                         // games-service id reported for gun 3 (Achievements.h)

    // True once the menu took its normal path in this run (the splash cover is lifted once).
    static bool _isfirstopen;

    // ---- screen stack
    void PushRange(const std::vector<Screen>& screens);
    void PushScreen(gf::GameObject* screen);  // binding form: a list of one screen
    void PopRange();   // closes the top list, then back to the main menu
    void PopRange2();  // closes the top list only
    std::size_t stackDepth() const { return mainstack.size(); }

    // ---- openers and settings
    void OnSettingsOpen();
    void OnControlsOpen();
    void OnMusicChanged(gf::Slider* slider);
    void OnSfxChanged(gf::Slider* slider);
    void OnSensitivityChanged(gf::Slider* slider);
    void OncontrolChanged(int n);
    void MusicBtn(gf::GameObject* obj);
    void SfxBtn(gf::GameObject* obj);

    // ---- coins, videos, sign-in, small actions
    void UpdateCoins();
    void rewardfreecoins();
    void callfreecoinsRVideo();
    void callDayDoubleRVideo();
    void signInText();
    void signOutText();
    void LeaderboardLogin();
    void PermissionScreenCheck();
    void OnAgreeBtn();
    void SplashtoHome();
    void onHome();
    void openUrl(const std::string& linkurl);
    void buttonSound();
    void showbanner();
    void showbnnr();
    void savedatacloud();

    // ---- level map
    int getActiveLevelNo() const;
    gf::Sequence LoopLevels();
    gf::Sequence LoopLevels2();
    void setMappos(int _activeLevel);
    void OnPlayBtn();
    void LevelBtn(int no);
    void UpdateLocalData();
    int activeLevel() const { return _ActiveLevel; }

    // ---- gun screen and store
    void OnGunsOpen();
    void OnGunsNextPrevious(int k);
    void OnGunSelected();
    void OnDailyRewardGunClaim();
    void OnStoreOpen();
    void onIapSucess(int i);
    void OnRemoveAdsIapSuccess();

    static void Reflect(gf::TypeBuilder<UiManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    // Binding forms of the two lay-out sequences (operations cannot return a sequence).
    void StartLoopLevels();
    void StartLoopLevels2();
    void StartLayout();  // the test lay-out in test mode, the normal one otherwise
    // One lay-out: tints, current level, path segments; shared by both sequences.
    gf::Sequence Layout(int activeLevel, int closeValue, bool testLayout);
    void MarkCurrentLevel();
    void ShowLock(gf::GameObject& button, bool locked);
    bool LevelOpen(int no) const;  // a level of the record that is not locked (else logged)
    void ShowPathSegments(int openedSections, bool testLayout);
    void ApplyButtonLook(int recordIndex, int activeLevel, int closeValue);
    void LiftStoreCover();
    // The sound toggles as saved, and one toggled: mixer, preferences and its picture.
    void ShowSoundToggles();
    void ToggleSound(SoundGroup group, gf::GameObject* icon);
    // Keeps a setting in the record; a changed one is saved in this frame's late tick.
    template <class T>
    void KeepSetting(T& field, T value);

    void Click() const;
    void Funnel(const std::string& word) const;
    void SetShown(const Screen& screen, bool shown, std::string_view field);
    void SetLabel(const gf::Ref<gf::Text>& label, const std::string& text, std::string_view field);
    DataManager* Store(const char* operation) const;
    gf::AudioMixer& Mixer() const;

    // Gun screen helpers.
    GunProgress ProgressOf(int gunIndex) const;
    bool IsGunIndex(int gunIndex) const;
    void AcquireGun(int gunIndex, bool closeScreens);
    void GoToStore();
    void SaveAndUpload();

    std::vector<std::vector<Screen>> mainstack;  // each entry: screens opened together
    std::int32_t _ActiveLevel = 0;  // record index of the current level on the map
    bool levelsPopped = false;      // this controller started the map lay-out
    gf::SequenceHandle layout_;     // the lay-out while it runs
    bool settingsChanged_ = false;  // a setting changed since the last save
};

}  // namespace glassfire
