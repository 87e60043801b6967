/*
 * Drives the menu controller in a headless world by calling its button handlers directly. The
 * outcome is read from which objects are active, the preferences, the save record, the mixer and
 * the calls noted by the service doubles. A test first sets the preferences or record values that
 * the menu reads while starting, then calls StartMenu, which loads the scene and runs one frame.
 * After that, time passes only when the test runs frames of 0.05 seconds, so delays are checked by
 * running to just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/SavedRecordText.h"
#include "tests/menu/MenuFixture.h"

namespace glassfire::test {
namespace {

// MenuScene builds the store with both flags false, so a true result means the menu itself set
// them. The object passed in must carry a CanvasGroup, because the component is used without a
// null check.
bool StoreCoverLifted(gf::GameObject* store) {
    const gf::CanvasGroup* group = store->GetComponent<gf::CanvasGroup>();
    return group->interactable && group->blocksRaycasts;
}

TEST_F(MenuTest, WellWiredMenuStartsWithoutErrors) {
    // A stored FirstVisit of 1 sends the menu down the path of a returning player; without it the
    // consent screen would come first.
    prefs().SetInt("FirstVisit", 1);
    // Capturing starts before the scene is loaded, so errors logged during loading and wiring
    // count as well as those from later frames.
    gf::log::Capture log;
    StartMenu(24, R"([{"name": "Colt", "price": 0}])");
    // 42 frames carry the menu past the delayed lifting of the splash and store covers. Only lines
    // at Error level fail the test.
    Run(2.1);
    for (const gf::LogLine& line : log.Lines()) EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

TEST_F(MenuTest, FirstVisitShowsTheConsentScreenThenTheMenuOnAgreement) {
    // The listener is added before the menu exists, so a sign-in request raised too early, during
    // the start, would also show up in the count of one checked below.
    Tally& signIns = CountRaises("SignIn");
    UiManager& menu = StartMenu();
    EXPECT_FALSE(Shown("Main"));
    // The 48 frames here and the 4 below bracket the delay: the consent screen has to appear
    // between 2.4 and 2.6 seconds after the menu's first frame.
    Run(2.4);
    EXPECT_FALSE(Shown("Permission"));
    EXPECT_EQ(prefs().GetInt("FirstVisit"), 0);
    Run(0.2);
    EXPECT_TRUE(Shown("Permission"));
    EXPECT_EQ(prefs().GetInt("FirstVisit"), 0) << "closing the game now asks again at the next start";

    menu.OnAgreeBtn();
    EXPECT_EQ(prefs().GetInt("FirstVisit"), 1);
    EXPECT_FALSE(Shown("Permission"));
    EXPECT_TRUE(Shown("Main"));
    EXPECT_TRUE(Shown("Bottles"));
    EXPECT_FALSE(Shown("Store"));
    EXPECT_TRUE(StoreCoverLifted(Object("Store")));
    EXPECT_EQ(signIns.count, 1);
    EXPECT_TRUE(Sent(FunnelLine("agreeBtn")));
    EXPECT_TRUE(Shown("Splash")) << "the first-visit path does not lift the splash cover";
    // SetUp puts this static flag to false, and agreeing on a first visit must leave it that way.
    EXPECT_FALSE(UiManager::_isfirstopen);
}

TEST_F(MenuTest, LaterStartsLiftTheSplashOnceAndTheStoreCoverEveryTime) {
    prefs().SetInt("FirstVisit", 1);
    StartMenu();
    EXPECT_TRUE(Shown("Main"));
    EXPECT_EQ(ads.calls.front(), "showLaunchInt");
    // 38 frames here and 4 more below place the lifting of the splash between 1.9 and 2.1 seconds
    // after the first frame.
    Run(1.9);
    EXPECT_TRUE(Shown("Splash"));
    Run(0.2);
    EXPECT_FALSE(Shown("Splash"));
    EXPECT_FALSE(Shown("Store"));
    EXPECT_TRUE(StoreCoverLifted(Object("Store")));

    // Back from a level in the same run: only the store cover lifts.
    ReopenMenu();
    // The rebuilt scene has an active splash and a closed store cover again. The same 42 frames
    // that lifted both the first time must now leave the splash up and lift only the cover.
    Run(2.1);
    EXPECT_TRUE(Shown("Splash"));
    EXPECT_FALSE(Shown("Store"));
    EXPECT_TRUE(StoreCoverLifted(Object("Store")));
}

TEST_F(MenuTest, BackKeyClosesTheLastScreensAndRestoresTheMainMenu) {
    prefs().SetInt("FirstVisit", 1);
    UiManager& menu = StartMenu();
    menu.OnSettingsOpen();
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_FALSE(Shown("Main"));
    EXPECT_FALSE(Shown("Bottles"));
    EXPECT_EQ(ads.calls.back(), "HideBanner");
    EXPECT_TRUE(Sent(FunnelLine("settingsBtn")));

    // The background starts active, so it is switched off by hand. Otherwise the check after the
    // key press would pass even if closing a screen did nothing to it.
    Object("Background")->SetActive(false);
    PressBack();
    EXPECT_FALSE(Shown("Settings"));
    EXPECT_TRUE(Shown("Main"));
    EXPECT_TRUE(Shown("Bottles"));
    EXPECT_TRUE(Shown("Background"));
    EXPECT_EQ(ads.calls.back(), "ShowBanner");
    // The scene gives the light an intensity of 2 and leaves it enabled, so zero and disabled are
    // both the menu's doing.
    const gf::Light* light = Object("PointLight")->GetComponent<gf::Light>();
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(light->intensity, 0.0f);
    EXPECT_FALSE(Object("Vignette")->GetComponent<gf::Image>()->enabled());

    // Closing a screen asks for the banner, so an unchanged call count shows that a press with
    // nothing open does not run the closing steps again.
    const std::size_t adCalls = ads.calls.size();
    PressBack();
    EXPECT_EQ(ads.calls.size(), adCalls) << "nothing open: the back key does nothing";
    EXPECT_EQ(menu.stackDepth(), 0u);
}

TEST_F(MenuTest, ScreensCloseInReverseOrderOfOpening) {
    prefs().SetInt("FirstVisit", 1);
    UiManager& menu = StartMenu();
    // A range goes on the stack as one step. Three screens are opened here, yet two pops empty the
    // stack: the first closes Controls, the second closes both gun screens together.
    menu.PushRange({UiManager::Screen(Object("Guns2D")), UiManager::Screen(Object("Guns3D"))});
    menu.PushScreen(Object("Controls"));
    EXPECT_TRUE(Shown("Guns2D") && Shown("Guns3D") && Shown("Controls"));
    menu.PopRange2();
    EXPECT_FALSE(Shown("Controls"));
    EXPECT_TRUE(Shown("Guns2D") && Shown("Guns3D"));
    EXPECT_TRUE(Shown("Main")) << "PopRange2 leaves the rest to its caller";
    menu.PopRange2();
    EXPECT_FALSE(Shown("Guns2D") || Shown("Guns3D"));
    menu.PopRange2();  // empty: nothing
    EXPECT_EQ(menu.stackDepth(), 0u);
}

TEST_F(MenuTest, SettingsGoToTheMixerAndTheRecordAndAreSavedOnceAFrame) {
    // The record is filled before StartMenu because the sliders, the mixer and the control
    // pictures take their starting state from it.
    record().musicValue = -20.0f;
    // The slider runs from -80 to 0, so -200 becomes -80, and the clamped value has to reach both
    // the mixer and the record.
    record().sfxValue = -200.0f;  // below the slider's range
    record().sensitivity = 3.0f;
    record().controlType = 1;
    UiManager& menu = StartMenu();
    gf::AudioMixer& mixer = gf::AudioMixer::Main();
    EXPECT_FLOAT_EQ(mixer.musicVol, -20.0f);
    EXPECT_FLOAT_EQ(mixer.sfxVol, -80.0f);
    EXPECT_FLOAT_EQ(record().sfxValue, -80.0f) << "comes back clamped to the slider";
    EXPECT_FLOAT_EQ(Object("SenSlider")->GetComponent<gf::Slider>()->value(), 3.0f);
    EXPECT_FALSE(Shown("Control0") || Shown("Chosen0"));
    EXPECT_TRUE(Shown("Control1") && Shown("Chosen1")) << "the chosen hand is marked";
    // This frame lets a save already due from the start go out before the number is noted, so the
    // later difference of one belongs to the changes below.
    Frame();
    const int saves = record().saveVrNo;

    // Every setting moved within one frame: one save holds them all.
    gf::Slider* music = Object("MusicSlider")->GetComponent<gf::Slider>();
    // The test calls the handler itself, so the slider is set without a notification of its own.
    music->SetValueWithoutNotify(-6.0f);
    menu.OnMusicChanged(music);
    EXPECT_FLOAT_EQ(mixer.musicVol, -6.0f) << "the slider value is handed over unchanged";
    gf::Slider* effects = Object("SfxSlider")->GetComponent<gf::Slider>();
    effects->SetValueWithoutNotify(-12.0f);
    menu.OnSfxChanged(effects);
    gf::Slider* sensitivity = Object("SenSlider")->GetComponent<gf::Slider>();
    sensitivity->SetValueWithoutNotify(1.5f);
    menu.OnSensitivityChanged(sensitivity);
    EXPECT_TRUE(Sent(FunnelLine("Sensitivity_1.5")));
    menu.OncontrolChanged(0);
    EXPECT_TRUE(Shown("Control0") && Shown("Chosen0"));
    EXPECT_FALSE(Shown("Control1") || Shown("Chosen1"));
    EXPECT_TRUE(Sent(FunnelLine("control_0")));
    Frame();

    // Reading the text back from the preferences, not from the live record, proves that the
    // changes were written out.
    const AllLevelInfo stored = ReadSavedRecord(prefs().GetString("data")).record.value();
    EXPECT_FLOAT_EQ(stored.musicValue, -6.0f);
    EXPECT_FLOAT_EQ(stored.sfxValue, -12.0f);
    EXPECT_FLOAT_EQ(stored.sensitivity, 1.5f);
    EXPECT_EQ(stored.controlType, 0);
    // Four settings changed, but they share a frame, so the save number rises by one and not by
    // four.
    EXPECT_EQ(stored.saveVrNo, saves + 1);
    Run(2.1);
    ASSERT_FALSE(games.cloudTexts.empty()) << "the saved settings go to the cloud copy too";
    EXPECT_EQ(games.cloudTexts.back(), prefs().GetString("data"));

    menu.OnMusicChanged(music);  // the same value again: nothing to save
    Frame();
    EXPECT_EQ(record().saveVrNo, saves + 1);
}

TEST_F(MenuTest, SoundTogglesSilenceTheirGroupAndAreKeptForTheNextMenu) {
    // Pointers to members let one loop body check music and effects alike: the toggle handler, the
    // slider handler and the mixer volume each differ only by table entry.
    struct Case {
        const char* icon;
        const char* slider;
        void (UiManager::*toggle)(gf::GameObject*);
        void (UiManager::*moved)(gf::Slider*);
        float gf::AudioMixer::*volume;
        const char* offKey;
    };
    const Case cases[] = {{"MusicOn", "MusicSlider", &UiManager::MusicBtn, &UiManager::OnMusicChanged, &gf::AudioMixer::musicVol, "MusicOff"},
        {"SfxOn", "SfxSlider", &UiManager::SfxBtn, &UiManager::OnSfxChanged, &gf::AudioMixer::sfxVol, "SfxOff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        record().musicValue = record().sfxValue = -10.0f;
        // Held as a pointer because ReopenMenu destroys this controller and the variable has to
        // move on to the new one.
        UiManager* menu = &StartMenu();
        gf::AudioMixer& mixer = gf::AudioMixer::Main();
        EXPECT_TRUE(Shown(c.icon));
        (menu->*c.toggle)(Object(c.icon));
        EXPECT_FALSE(Shown(c.icon));
        EXPECT_FLOAT_EQ(mixer.*c.volume, gf::AudioMixer::kSilentDb);
        EXPECT_EQ(prefs().GetInt(c.offKey), 1);

        // A volume moved while off is kept for later; the group stays silent.
        gf::Slider* slider = Object(c.slider)->GetComponent<gf::Slider>();
        slider->SetValueWithoutNotify(-4.0f);
        (menu->*c.moved)(slider);
        EXPECT_FLOAT_EQ(mixer.*c.volume, gf::AudioMixer::kSilentDb);

        // The mixer keeps its value across menus, so it is made loud by hand here. Silence after
        // reopening can then only come from the new menu reading the stored off switch.
        mixer.*c.volume = 0.0f;
        ReopenMenu();
        menu = world().FindObjectOfType<UiManager>();
        EXPECT_FALSE(Shown(c.icon)) << "the next menu shows the toggle off";
        EXPECT_FLOAT_EQ(mixer.*c.volume, gf::AudioMixer::kSilentDb);

        (menu->*c.toggle)(Object(c.icon));
        EXPECT_TRUE(Shown(c.icon));
        EXPECT_FLOAT_EQ(mixer.*c.volume, -4.0f) << "on again at the volume it had";
        EXPECT_EQ(prefs().GetInt(c.offKey), 0);
        // Each case gets a new world, preferences and record. The loop ends on SetUp, so the
        // TearDown that the test framework runs afterwards still has a matching setup.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuTest, WatchedFreeCoinsVideoPaysFiveHundredAndSavesThem) {
    UiManager& menu = StartMenu();
    record().coins = 40;
    const int saves = record().saveVrNo;
    // This asks for the video and marks which reward is due. The test then calls the reward
    // handler itself, as if the video had been watched: 40 + 500 = 540.
    menu.callfreecoinsRVideo();
    EXPECT_EQ(ads._rewardtypenow, rewardtype::freecoins);
    EXPECT_EQ(ads.calls.back(), "ShowRewardedVideo freecoins");
    menu.rewardfreecoins();
    EXPECT_EQ(record().coins, 540);
    EXPECT_EQ(Object("CoinsLabel")->GetComponent<gf::Text>()->text, "540");
    // No frame runs between the payment and this check, so the save has to happen inside the
    // reward call and not at the end of a frame.
    EXPECT_EQ(record().saveVrNo, saves + 1) << "saved at once, so a quit keeps them";
    EXPECT_NE(prefs().GetString("data").find("\"coins\":540"), std::string::npos);
}

TEST_F(MenuTest, SignInLabelNamesTheOfferedAction) {
    for (const bool signedIn : {false, true}) {
        // Set before StartMenu, since the label is read after the first frame only. SetUp replaces
        // the recorder, so the value has to be set again on each pass.
        games.signedIn = signedIn;
        StartMenu();
        EXPECT_EQ(Object("LoginText")->GetComponent<gf::Text>()->text, signedIn ? "Signout" : "Signin");
        EXPECT_EQ(Object("LoginIcon")->GetComponent<gf::Image>()->sprite, "games.png");
        TearDown();
        SetUp();
    }
}

TEST_F(MenuTest, CloudCopyAndLinksGoThroughTheirServices) {
    UiManager& menu = StartMenu();
    // No frame runs after this call, so the upload has to happen within it, with the same text the
    // preferences hold.
    menu.savedatacloud();
    ASSERT_EQ(games.cloudTexts.size(), 1u);
    EXPECT_EQ(games.cloudTexts[0], prefs().GetString("data"));
    menu.openUrl("https://vessamar.games/more");
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://vessamar.games/more"});
}

}  // namespace
}  // namespace glassfire::test
