// Scene 0. Its objects create the single instances of the run (save store, analytics,
// ads, remote configuration, sound players, notice popup, games services, come-back
// reminder), which keep themselves across loads, and show the countdown.
#include "FrontScenes.h"

namespace frontgen {
namespace {

J SoundPlayers() {
    J sfx = Object("Sfx", {{{"type", "AudioSource"}, {"playOnAwake", false}, {"loop", false}, {"output", "Sfx"}},
                           {{"type", "SfxManager"},
                            {"ButtonClick", "click"},
                            {"GameWon", "win"},
                            {"GameOpen", "objective"},
                            {"GameFail", "fail"},
                            {"PanelOpen", "panel"},
                            {"glassbroke", "glass"}}});
    J music = Object("Music", {{{"type", "AudioSource"}, {"playOnAwake", false}, {"loop", true}, {"output", "Music"}, {"clip", "music/menu"}},
                               {{"type", "MusicPlayer"}, {"MainBgm", "music/menu"}, {"GameBGM", "music/game"}}});
    return J::array({sfx, music});
}

// The popup above every other canvas; it and its listeners live for the whole run.
J Notices() {
    const Box box{{0.5f, 0.82f}, {0, 0}, {520, 84}};
    J popupBox = Panel("Box", box, colour::kPaper,
                       {Label("Label", {{0.5f, 0.5f}, {0, 0}, {500, 70}}, "", 30, colour::kInk, true)});
    popupBox["scale"] = Vec(glm::vec3(0.0f, 0.0f, 1.0f));  // hidden until a notice plays
    auto on = [](const std::string& channel, const std::string& op) {
        return Listener(channel + "Listener", channel, {Action("Notices", "infoManager", op)});
    };
    return RootCanvas("Notices", 200,
                      {{{"type", "Animation"}, {"clip", kNoticeClip}, {"playAutomatically", false}},
                       {{"type", "infoManager"}, {"infolabel", "Notices/Box/Label"}, {"infomsg", "NoticeText"}, {"popup", "Notices"}}},
                      {popupBox, on("CoinRewardInfo", "CoinsAdded"), on("NoCoins", "NoCoinsinfo"),
                       on("DoubleReward", "DoubledClaimed"), on("NoNetInfo", "nonetinfo"),
                       on("DailyRewardClaimed", "DailyClaimed"), on("ReminderNotice", "DailyClaimed"),
                       on("ShowNotice", "Message")});
}

J Ads() {
    return Object("Ads",
                  {{{"type", "AdsManager_Mediation"},
                    {"lvl", "LevelNumber"},
                    {"_crosspromoevent", "CrossPromoEvent"},
                    {"adloadimg", "Ads/AdLoading"},
                    {"reviveEvent", "ReviveEvent"},
                    {"freecoinsEvent", "FreeCoinsEvent"},
                    {"noNetinfo", "NoNetInfo"},
                    {"coinrewardInfo", "CoinRewardInfo"},
                    {"DRewardEvent", "DRewardEvent"},
                    {"DDRewardEvent", "DDRewardEvent"}}},
                  {AdLoadingOverlay()});
}

J Countdown() {
    J ring = FilledImage("Ring", {{0.5f, 0.3f}, {0, 0}, {110, 110}}, "ui/ring.png", colour::kGold, "Radial360", 0.0f);
    return RootCanvas(
        "SplashCanvas", 0, {},
        {Stretched("Background", {{{"type", "Image"}, {"color", Vec(colour::kDarkWood)}}}),
         Label("Title", {{0.5f, 0.62f}, {0, 0}, {900, 140}}, "GLASSFIRE", 110, colour::kGold, true),
         Label("Tagline", {{0.5f, 0.5f}, {0, 0}, {900, 50}}, "Every bottle, one shot", 30, colour::kPaper),
         Picture("RingBack", {{0.5f, 0.3f}, {0, 0}, {110, 110}}, "ui/ring.png", glm::vec4(1.0f, 1.0f, 1.0f, 0.15f)), ring,
         Label("Loading", {{0.5f, 0.15f}, {0, 0}, {400, 40}}, "Loading...", 26, colour::kPaper),
         Object("Splash", {{{"type", "spashscreen"}, {"countdownImage", "SplashCanvas/Ring"}, {"txt", "SplashCanvas/Loading"}}})});
}

}  // namespace

J SplashScene() {
    J objects = J::array();
    // A plain colour under the canvas: the splash's first frame then draws nothing but its UI.
    objects.push_back(Object("Camera", {{{"type", "Camera"}, {"clearFlags", "Color"}, {"backgroundColor", Vec(colour::kDarkWood)}}}));
    objects.push_back(Object("DataManager", {{{"type", "DataManager"}, {"totalLevels", kLevels}}}));
    objects.push_back(Object("Analytics", {{{"type", "FirebaseEvents"}}}));
    objects.push_back(Ads());
    // After the ads manager: it applies the kept remote settings to it as it is created.
    objects.push_back(Object("RemoteConfig", {{{"type", "FirebaseRemoteConfiguration"}}}));
    for (J& player : SoundPlayers()) objects.push_back(std::move(player));
    objects.push_back(Notices());
    objects.push_back(GamesServices());
    objects.push_back(Reminder());
    objects.push_back(Countdown());
    return {{"name", "splash"}, {"objects", objects}};
}

}  // namespace frontgen
