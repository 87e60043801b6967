// The menu's 2D screens of the main menu and its settings: main menu, settings, controls,
// the first-visit consent, the coin balance and the menu's own splash cover.
#include "FrontScenes.h"
#include "Sprites.h"

namespace frontgen {
namespace {

// Start of the object paths in this file. Such a path is plain text that repeats the names and
// nesting built below, so renaming an object or moving it under another parent means changing each
// path that runs through it, here and in the menu controller's fields.
const std::string kC = kCanvas;  // path prefix of the screens
constexpr const char* kStorePage = "https://store.vessamar.games/apps/details?id=com.vessamar.glassfire&hl=en";

// The title goes in front of the caller's children, so it is drawn first and they may lie over it.
// The panel is named "Card" whatever the title, which puts that name into the paths of everything
// inside: the music slider is SettingsScreen/Card/Music.
J Card(const std::string& title, glm::vec2 size, std::vector<J> children) {
    children.insert(children.begin(), Label("Title", {{0.5f, 1.0f}, {0, -45}, {size.x - 40, 60}}, title, 44, colour::kInk, true));
    return Panel("Card", {{0.5f, 0.5f}, {0, 0}, size}, colour::kPaper, std::move(children));
}

// Place is counted from the screen's middle to the button's middle. At a fixed width of 230, the
// columns at -250, 0 and 250 leave gaps of 20.
J MenuButton(const std::string& name, float x, float y, const std::string& icon, const std::string& text, std::vector<J> onClick,
             glm::vec4 color = colour::kWood) {
    return IconButton(name, {{0.5f, 0.5f}, {x, y}, {230, 64}}, color, icon, text, std::move(onClick), 26);
}

// The rows of the main menu's buttons (canvas units from the middle): all above the bottle
// shelf, whose bottles stand below the lower row.
constexpr float kPlayRow = 110.0f;
// Buttons are 64 high, so this row spans -27 to 37. Play, 96 high around 110, ends at 62, and the
// lower row's top edge is at -40, which leaves gaps of 25 and 13.
constexpr float kUpperRow = 5.0f;
constexpr float kLowerRow = -72.0f;

// The object carries its picture, its button and the CrossPromo component together, so the
// button's action and the component's image both point back at the object's own path. The
// controller's CrossPromoButton field uses that path too.
J Promotion() {
    J pictures = J::array();
    for (int i = 0; i < kPromoCount; ++i) pictures.push_back(PromoSprite(i));
    const std::string path = kC + "/MainScreen/Promo";
    // Under the buttons of the right-hand corner, clear of the bottles.
    return Ui("Promo", {{1.0f, 1.0f}, {-150, -250}, {256, 96}},
              {{{"type", "Image"}, {"sprite", PromoSprite(0)}},
               ButtonControl({Click(), Action(path, "CrossPromo", "custombannerplaybtn")}),
               {{"type", "CrossPromo"},
                {"CbannerImg", path},
                {"Cbanner", pictures},
                {"appurls", J::array({"https://store.vessamar.games/apps/details?id=com.vessamar.canyonrun",
                                      "https://store.vessamar.games/apps/details?id=com.vessamar.sunsetrails"})}}},
              {Panel("CaptionBack", {{0.5f, 0.0f}, {0, 4}, {190, 34}, {0.5f, 0.0f}}, colour::kDarkWood),
               Label("Caption", {{0.5f, 0.0f}, {0, 8}, {250, 26}, {0.5f, 0.0f}}, "More games", 20, colour::kWhite, true)});
}

// Opens the practice range behind the loading screen.
J PracticeButton() {
    // The press calls Open on a component of this same button, found by path. MenuButton makes
    // only the button, so the component is added afterwards; without it the action would have no
    // target.
    J button = MenuButton("Practice", 0, kLowerRow, "scope", "Practice",
                          {Click(), Action(kC + "/MainScreen/Practice", "SceneLoadButton", "Open")});
    button["components"].push_back({{"type", "SceneLoadButton"}, {"loadScene", {{"template", kLoadingTemplate}}}, {"scene", "range"}});
    return button;
}

// The name's sign board: gold letters read on dark wood whatever the backdrop behind.
J TitleSign() { return Panel("TitleSign", {{0.5f, 1.0f}, {0, -100}, {680, 140}}, colour::kDarkWood); }

// Children are drawn in list order, later ones on top: the sign board must come before the title,
// or it would cover the gold letters.
J MainScreen() {
    const std::string signIn = kC + "/MainScreen/SignIn";
    // The controller reaches the children "Icon" and "Text" by these names, as loginicon and
    // logintext, so both names must stay.
    J signButton = Ui("SignIn", {{0.0f, 1.0f}, {130, -50}, {220, 56}},
                      {ButtonFace(colour::kDarkWood), ButtonControl({Click(), Menu("LeaderboardLogin")})},
                      {Picture("Icon", {{0.0f, 0.5f}, {30, 0}, {36, 36}}, kDiscSprite, colour::kGreen),
                       Label("Text", {{0.5f, 0.5f}, {20, 0}, {150, 40}}, "Signin", 24, colour::kWhite, true)});
    return Inactive(ClearOfNotch(Stretched(
        "MainScreen", {},
        {TitleSign(),
         Label("Title", {{0.5f, 1.0f}, {0, -100}, {900, 130}}, "GLASSFIRE", 100, colour::kGold, true),
         IconButton("Play", {{0.5f, 0.5f}, {0, kPlayRow}, {300, 96}}, colour::kGreen, "next", "PLAY", {Menu("OnPlayBtn")}, 46),
         MenuButton("Guns", -250, kUpperRow, "guns", "Guns", {Menu("OnGunsOpen")}),
         MenuButton("Store", 0, kUpperRow, "store", "Store", {Menu("OnStoreOpen")}),
         MenuButton("Settings", 250, kUpperRow, "settings", "Settings", {Menu("OnSettingsOpen")}),
         MenuButton("Controls", -250, kLowerRow, "fire", "Controls", {Menu("OnControlsOpen")}), PracticeButton(),
         MenuButton("FreeCoins", 250, kLowerRow, "coin", "Free coins", {Click(), Menu("callfreecoinsRVideo")}, colour::kRed),
         signButton,
         IconButton("Cup", {{0.0f, 1.0f}, {130, -120}, {220, 56}}, colour::kDarkWood, "awards", "Awards",
                    {Click(), J{{"asset", "AchievementsEvent"}, {"op", "Raise"}}}, 24),
         IconButton("Daily", {{1.0f, 1.0f}, {-110, -120}, {180, 56}}, colour::kGold, "star", "Daily",
                    {Click(), Action("DailyRewards", "DailyRewardsInterface", "Open")}, 24),
         IconButton("Rate", {{1.0f, 1.0f}, {-110, -50}, {180, 56}}, colour::kDarkWood, "rate", "Rate us",
                    {Menu("openUrl", kStorePage)}, 24),
         Promotion()})));
}

// Sliders and toggles are direct children of the card, because both their own paths and the
// controller's fields (MusicSlider, sfxOnIcon and the like) expect them at Card/<name>.
J SettingsScreen() {
    const std::string card = kC + "/SettingsScreen/Card";
    // Gives two siblings, not a nested row: a caption and its slider. The caption spans -320 to
    // -120 and is aligned right, the slider spans -110 to 230, so the text ends 10 units before
    // the slider and both fit the card's half width of 350.
    auto row = [&](const std::string& name, float y, const std::string& caption, float min, float max, float value, const std::string& op) {
        return std::vector<J>{Label(name + "Caption", {{0.5f, 0.5f}, {-220, y}, {200, 40}}, caption, 28, colour::kInk, false, "MiddleRight"),
                              Slider(name, card + "/" + name, {{0.5f, 0.5f}, {60, y}, {340, 36}}, min, max, value, {Menu(op)})};
    };
    std::vector<J> children;
    // Volumes are the mixer's own decibels: -80 is silent, 0 full.
    for (J& j : row("Music", 90, "Music", -80.0f, 0.0f, 0.0f, "OnMusicChanged")) children.push_back(j);
    for (J& j : row("Effects", 20, "Effects", -80.0f, 0.0f, 0.0f, "OnSfxChanged")) children.push_back(j);
    // The range starts at 0.5, not 0, so the slider cannot hand on a speed of zero.
    for (J& j : row("Sensitivity", -50, "Aim speed", 0.5f, 5.0f, 2.0f, "OnSensitivityChanged")) children.push_back(j);
    // The press passes the path of the button's own "On" mark along with the call, so the menu
    // method is told which mark belongs to the switch. The child's name and the end of that path
    // must agree.
    auto toggle = [&](const std::string& name, float x, const std::string& iconName, const std::string& text, const std::string& op) {
        J on = Picture("On", {{1.0f, 0.5f}, {-24, 0}, {26, 26}}, kDiscSprite, colour::kGreen);
        J icon = Icon("Icon", {{0.0f, 0.5f}, {14, 0}, {32, 32}, {0.0f, 0.5f}}, iconName, colour::kWhite);
        return Ui(name, {{0.5f, 0.5f}, {x, -130}, {200, 56}},
                  {ButtonFace(colour::kWood), ButtonControl({Click(), Menu(op, card + "/" + name + "/On")})},
                  {icon, Label("Label", {{0.5f, 0.5f}, {0, 0}, {110, 40}}, text, 24, colour::kWhite, true), on});
    };
    children.push_back(toggle("MusicToggle", -120, "music", "Music", "MusicBtn"));
    children.push_back(toggle("EffectsToggle", 120, "sound", "Effects", "SfxBtn"));
    return Inactive(Stretched("SettingsScreen", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}, PanelSound()},
                              {Card("Settings", {700, 420}, children), BackButton()}));
}

// A phone outline with the fire and scope buttons on one side.
J ControlPicture(const std::string& name, bool right) {
    // One layout serves both hands by mirroring: side picks the edge to anchor to and dx points
    // inwards from it. For the right hand, fire sits at -40 and scope at -100 from the right edge;
    // for the left, at 40 and 100 from the left edge.
    const float side = right ? 1.0f : 0.0f;
    const float dx = right ? -1.0f : 1.0f;
    J fire = Picture("Fire", {{side, 0.0f}, {dx * 40, 40}, {50, 50}}, kDiscSprite, colour::kRed);
    J scope = Picture("Scope", {{side, 0.0f}, {dx * 100, 40}, {36, 36}}, kDiscSprite, colour::kSky);
    J aim = Label("Aim", {{0.5f, 0.5f}, {-dx * 40, 10}, {150, 30}}, "drag to aim", 20, colour::kPaper);
    J picture = Panel(name, {{0.5f, 0.5f}, {0, 30}, {320, 170}}, colour::kDarkWood, {aim, fire, scope});
    // Both pictures take the same place on the card, so just one may be active. The right-hand one
    // starts so, matching the mark that HandButton shows for control type 0.
    picture["active"] = right;
    return picture;
}

// A hand button with its "chosen" mark (child "Chosen"), shown by the menu for the saved hand.
J HandButton(const std::string& name, float x, const std::string& text, int controlType) {
    // The number handed to OncontrolChanged is also the position in the controller's _controlsImg
    // and _controlsMark lists: 0 is the right hand, 1 the left. Changing one order means changing
    // the others.
    J button = Button(name, {{0.5f, 0.5f}, {x, -110}, {220, 60}}, colour::kWood, text, {Click(), Menu("OncontrolChanged", controlType)});
    J mark = Picture("Chosen", {{0.5f, 0.0f}, {0, 5}, {200, 8}}, "", colour::kGold);
    mark["active"] = controlType == 0;
    // Appended after the button is built, so the mark keeps the children already there and is
    // drawn over them.
    button["children"].push_back(mark);
    return button;
}

J ControlsScreen() {
    J right = HandButton("RightHand", -130, "Right hand", 0);
    J left = HandButton("LeftHand", 130, "Left hand", 1);
    return Inactive(Stretched("ControlsScreen", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}, PanelSound()},
                              {Card("Controls", {640, 400}, {ControlPicture("Picture0", true), ControlPicture("Picture1", false), right, left}),
                               BackButton()}));
}

// Unlike the settings and controls screens, this one has no back button: the card offers only
// agreeing or reading the policy.
J PermissionScreen() {
    const std::string text =
        "Glassfire keeps your progress on this device. With your agreement it also sends anonymous play "
        "statistics that help us make the game better.";
    // Wrapping is on because the text is far longer than the 600 units of its box. It takes no
    // presses, being only for reading.
    J body = Ui("Body", {{0.5f, 0.5f}, {0, 20}, {600, 150}},
                {{{"type", "Text"}, {"text", text}, {"fontSize", 24}, {"color", Vec(colour::kInk)}, {"wrap", true},
                  {"alignment", "MiddleCenter"}, {"raycastTarget", false}}});
    // Spans -10 to 190 across the card's middle, and the policy button -250 to -30, so 20 units
    // part them.
    J agree = Button("Agree", {{0.5f, 0.0f}, {90, 60}, {200, 64}}, colour::kGreen, "Agree", {Menu("OnAgreeBtn")}, 30);
    J policy = Button("Privacy", {{0.5f, 0.0f}, {-140, 60}, {220, 64}}, colour::kWood, "Privacy policy",
                      {Menu("openUrl", "https://vessamar.games/glassfire/privacy")}, 24);
    return Inactive(Stretched("PermissionScreen", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}, PanelSound()},
                              {Card("Welcome", {700, 400}, {body, agree, policy})}));
}

}  // namespace

// Kept apart from the main screen, so it can be shown with other screens. It takes the same top
// right corner as the main screen's Rate button and would cover it if both were up.
J CoinsHolder() {
    // The count hangs by its right edge, 14 units inside the panel, and grows leftwards. Its box
    // begins at 56 from the panel's left and the coin ends at 49, so a number that fits the box
    // never touches the coin.
    return Inactive(ClearOfNotch(Panel("CoinsHolder", {{1.0f, 1.0f}, {-130, -50}, {220, 56}}, colour::kDarkWood,
                                       {Picture("Coin", {{0.0f, 0.5f}, {30, 0}, {38, 38}}, kCoinSprite),
                                        Label("Count", {{1.0f, 0.5f}, {-14, 0}, {150, 40}, {1.0f, 0.5f}}, "0", 28, colour::kGold,
                                              true, "MiddleRight")})));
}

// It also fades by itself: the first visit keeps it up (only a later opening lifts it), and
// it must not hide the consent screen's menu and map behind it.
J SplashCover() {
    // Starts active and is the canvas's last child, so it is drawn over every screen. Neither the
    // image nor the group stops presses, so what lies beneath can be used while the cover is still
    // fading.
    return Stretched("SplashScreen",
                     {{{"type", "Image"}, {"color", Vec(colour::kDarkWood)}, {"raycastTarget", false}},
                      {{"type", "CanvasGroup"}, {"blocksRaycasts", false}},
                      {{"type", "Animation"}, {"clip", "splash_cover_fade"}}},
                     {Label("Title", {{0.5f, 0.62f}, {0, 0}, {900, 140}}, "GLASSFIRE", 110, colour::kGold, true)});
}

// The order is the drawing order. The consent screen comes last, and ScreenCanvas looks for it by
// its name to slip the daily reward window in just beneath it; under another name that window
// would not be added at all.
J MainScreens() {
    return J::array({MainScreen(), SettingsScreen(), ControlsScreen(), PermissionScreen()});
}

}  // namespace frontgen
