/*
 * Builds the level's canvas as nested JSON objects and writes the clips that its stars, crosshair
 * and hit marker play. BuildCanvas joins one builder per screen, and the order of its list decides
 * what lies over what. Screens that are not wanted at the start are written inactive, to be
 * switched on while the level runs. Buttons, sliders and clips find their targets through strings
 * such as "Canvas/RatePanel", so an object's name and its place in the tree are part of the
 * contract: rename or move one and the strings that point at it must follow.
 */
#include "Ui.h"

namespace levelgen {
namespace {

using colour::kGold;
using colour::kGreen;
using colour::kHudBack;
using colour::kInk;
using colour::kRed;
using colour::kShade;
using colour::kWood;
constexpr glm::vec4 kCard = colour::kPaper;

// The object and the component that most button actions address. Both are plain strings in the
// output, so the compiler cannot catch a mismatch with the scene.
const std::string kManager = "GameManager";
const char* const kManagerType = "GamePlayUIManager";

J Manager(const std::string& op) { return Action(kManager, kManagerType, op); }
// The form with an argument serves operations such as "Next", where 0 plays the same level again
// and 1 goes on to the following one.
J Manager(const std::string& op, J arg) { return Action(kManager, kManagerType, op, std::move(arg)); }

// The opening sound of a panel the player calls up.
J PanelSound() { return {{"type", "SfxOnShow"}, {"sound", "_PanelSFX"}}; }

// Takes its object by value and hands it back, so it can wrap a whole builder expression. The
// object is still written with all its children; only its flag differs.
J Inactive(J j) {
    j["active"] = false;
    return j;
}

// A bar of a cross: w x h at an offset.
J Bar(const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    J b = Ui(name, {{0.5f, 0.5f}, at, size}, {{{"type", "Image"}, {"color", Vec(color)}, {"raycastTarget", false}}});
    return b;
}

// Two 40 x 5 bars turned 45 degrees either way make an X. The group starts at alpha 0 rather than
// inactive, so it is present but unseen until the "hitmarker" clip raises the alpha, and with
// blocksRaycasts off it takes no touches from the controls around it.
J HitMarker() {
    const glm::vec4 c{1.0f, 0.25f, 0.15f, 1.0f};
    J a = Bar("A", {0, 0}, {40, 5}, c);
    Rotate(a, {0, 0, 45});
    J b = Bar("B", {0, 0}, {40, 5}, c);
    Rotate(b, {0, 0, -45});
    return Ui("HitMarker", {{0.5f, 0.5f}, {0, 0}, {40, 40}},
                    {{{"type", "CanvasGroup"}, {"alpha", 0.0f}, {"blocksRaycasts", false}},
                     {{"type", "Animation"}, {"clip", "hitmarker"}, {"playAutomatically", false}}},
                    {a, b});
}

// Children are anchored to the corners and edges of a root that is stretched over the canvas, so
// they keep to the screen's borders at any aspect ratio. Backs are pushed before the words they
// carry, because later children are drawn on top.
J Hud() {
    std::vector<J> kids;
    // A box reads anchor, offset, size and pivot, with y growing upwards. Here anchor and pivot
    // are both the top left corner, so the button covers x 20 to 90 and reaches from 20 to 76
    // units below the top.
    kids.push_back(IconButton("PauseButton", {{0.0f, 1.0f}, {20, -20}, {70, 56}, {0.0f, 1.0f}}, kWood, "pause", "",
                              {Manager("onPause")}));
    // Backs under the level's name and the aim slider, so their words read over any sky.
    kids.push_back(Panel("LevelBack", {{0.0f, 1.0f}, {98, -16}, {236, 54}, {0.0f, 1.0f}}, kHudBack));  // clear of the slider below
    // Must come before the slider, or it would be drawn over it.
    kids.push_back(AimBack());
    kids.push_back(SensitivitySlider());
    kids.push_back(Label("LevelLabel", {{0.0f, 1.0f}, {112, -20}, {220, 50}, {0.0f, 1.0f}}, "Level", 30, glm::vec4(1.0f),
                         true, "MiddleLeft"));
    J time = Panel("Time", {{0.5f, 1.0f}, {0, -16}, {170, 58}, {0.5f, 1.0f}}, kHudBack,
                   {Label("TimeLabel", {{0.5f, 0.5f}, {0, 0}, {170, 58}}, "0 : 0", 34, glm::vec4(1.0f), true)});
    // Index 0 is the TimeLabel, the panel's one child. The timer goes on the label itself, so a
    // child put ahead of it would receive the component instead.
    time["children"][0]["components"].push_back({{"type", "timer"},
                                                  {"data", "LevelData"},
                                                  {"lvl", "LevelNumber"},
                                                  {"stateData", "CurrentState"},
                                                  {"gameOver", "TimerGameOver"}});
    kids.push_back(time);
    // Coins ends 68 units below the top and Bottles starts at 76, which leaves a gap of 8. A
    // taller counter needs the one below it moved too.
    kids.push_back(Counter("Coins", {{1.0f, 1.0f}, {-20, -20}, {190, 48}, {1.0f, 1.0f}}, "Coins", "0"));
    kids.push_back(Counter("Bottles", {{1.0f, 1.0f}, {-20, -76}, {190, 48}, {1.0f, 1.0f}}, "Bottles", "0"));
    // Its right edge lies 250 units from the screen's, just clear of the fire button, which covers
    // 75 to 245. Widening that button by more than 5 units would make them overlap.
    kids.push_back(Counter("Ammo", {{1.0f, 0.0f}, {-250, 40}, {170, 48}, {1.0f, 0.0f}}, "Ammo", "0"));
    kids.push_back(IconButton("ScopeButton", {{1.0f, 0.0f}, {-50, 375}, {130, 130}, {1.0f, 0.0f}}, kScopeButtonColour, "scope",
                              "SCOPE", {Action("Player", "PlayerController", "ScopeOnOff")}, 24));
    // It shoots as the finger goes down, so it has a face and its own control, not a Button.
    J fire = IconFace("FireButton", {{1.0f, 0.0f}, {-75, 40}, {170, 170}, {1.0f, 0.0f}}, kFireButtonColour, "fire", "FIRE", 34);
    // The control is added to the finished face, and its single action still goes in an array, as
    // in the slider's onValueChanged.
    fire["components"].push_back({{"type", "FireButton"}, {"myEvent", J::array({Action("Player", "PlayerController", "Shot")})}});
    kids.push_back(fire);
    // Anchors from 0 to 1 with a zero sizeDelta make the root fill its parent, whatever size the
    // box in front of it gives.
    return ClearOfNotch(Ui("Hud", {{0.5f, 0.5f}, {0, 0}, kReference},
                           {{{"type", "RectTransform"}, {"anchorMin", Vec(glm::vec2(0.0f))}, {"anchorMax", Vec(glm::vec2(1.0f))},
                             {"sizeDelta", Vec(glm::vec2(0.0f))}}},
                           std::move(kids)));
}

// A row "caption ....... value" on a card.
J Row(const std::string& name, float y, const std::string& caption, const std::string& valueName) {
    // The caption's 300 units and the value's 160 add up to the row's 460, so the two meet without
    // overlapping. The value's name is a parameter because some callers tell rows apart by the
    // row's name and others by the label's.
    return Ui(name, {{0.5f, 0.5f}, {0, y}, {460, 50}}, {},
                    {Label("Caption", {{0.0f, 0.5f}, {0, 0}, {300, 50}, {0.0f, 0.5f}}, caption, 28, kInk, false, "MiddleLeft"),
                     Label(valueName, {{1.0f, 0.5f}, {0, 0}, {160, 50}, {1.0f, 0.5f}}, "0", 32, kInk, true, "MiddleRight")});
}

// A full-screen dimmed back for a panel. Both inserts go to the front, so the final order is
// Stretch, Image, then the caller's own components.
J Shade(const std::string& name, std::vector<J> components, std::vector<J> children) {
    components.insert(components.begin(), J{{"type", "Image"}, {"color", Vec(kShade)}});
    components.insert(components.begin(), Stretch());
    return Ui(name, {}, std::move(components), std::move(children));
}

// The one full-screen panel here that is not wrapped in Inactive, so it is up when the level
// loads. PLAY calls the MenuManager on the panel itself through its path, which has to change
// along with the panel's name. Rows are 50 high and 55 apart.
J ObjectivePanel() {
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {560, 470}}, kCard,
                   {Label("LevelTitle", {{0.5f, 1.0f}, {0, -20}, {520, 60}, {0.5f, 1.0f}}, "Level", 44, kInk, true),
                    Label("Goal", {{0.5f, 1.0f}, {0, -82}, {520, 40}, {0.5f, 1.0f}}, "Break every bottle before time runs out",
                          22, kInk),
                    Row("Bottles", 40, "Bottles", "Value"), Row("Time", -15, "Time (seconds)", "Value"),
                    Row("Ammo", -70, "Cartridges", "Value"),
                    Button("PlayButton", {{0.5f, 0.0f}, {0, 30}, {260, 76}, {0.5f, 0.0f}}, kGreen, "PLAY",
                             {Action("Canvas/ObjectivePanel", "MenuManager", "onObjSelected")}, 34)});
    return Shade("ObjectivePanel",
                 {{{"type", "MenuManager"}, {"gamestateNow", "CurrentState"}, {"lvl", "LevelNumber"}},
                  {{"type", "SfxOnShow"}, {"sound", "_ObjectiveSfx"}}},
                 {card});
}

// Resume calls the same onPause operation as the HUD's pause button, so that one operation has to
// serve both ways.
J PausePanel() {
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {460, 420}}, kCard,
                   {Label("Title", {{0.5f, 1.0f}, {0, -24}, {420, 60}, {0.5f, 1.0f}}, "Paused", 46, kInk, true),
                    Button("ResumeButton", {{0.5f, 0.5f}, {0, 40}, {300, 70}}, kGreen, "Resume", {Manager("onPause")}),
                    Button("RetryButton", {{0.5f, 0.5f}, {0, -45}, {300, 70}}, kWood, "Play again", {Manager("Next", 0)}),
                    Button("HomeButton", {{0.5f, 0.5f}, {0, -130}, {300, 70}}, kWood, "Home", {Manager("Home")})});
    return Inactive(Shade("PausePanel",
                          {{{"type", "MenuManager"}, {"gamestateNow", "CurrentState"}, {"lvl", "LevelNumber"}}, PanelSound()},
                          {card}));
}

// The offer to revive and the final verdict share one card. Their button groups fill the same box,
// so only one of them may be active at a time; the first is on at the start. The ring is listed
// after its dim back to be drawn over it.
J GameFailed() {
    J ringBack = Ui("RingBack", {{0.5f, 0.5f}, {0, 40}, {170, 170}},
                          {{{"type", "Image"}, {"color", Vec(glm::vec4(0.3f, 0.2f, 0.12f, 0.35f))}, {"sprite", "ui/ring.png"}}});
    // Fills clockwise from the top as the offer runs out.
    J ring = Ui("ReviveRing", {{0.5f, 0.5f}, {0, 40}, {170, 170}},
                      {{{"type", "Image"}, {"color", Vec(kRed)}, {"sprite", "ui/ring.png"}, {"imageType", "Filled"},
                        {"fillMethod", "Radial360"}, {"fillOrigin", 2}, {"fillAmount", 0.0f}}});
    // Each group carries the caption in the ring: a question while the offer runs, the
    // verdict once it ran out.
    const Box inRing{{0.5f, 0.5f}, {0, 230}, {160, 60}};
    // The caption sits in the ring although it belongs to the group: the group's middle is 30 + 40
    // = 70 above the card's foot, and 230 more makes 300. The ring is 40 above the card's middle,
    // 260 + 40 = 300. Move the card's height, the ring or the group, and inRing has to change as
    // well.
    J group1 = Ui("ButtonGrp1", {{0.5f, 0.0f}, {0, 30}, {520, 80}, {0.5f, 0.0f}}, {},
                        {Label("ReviveCaption", inRing, "Revive?", 28, kInk, true),
                         Button("ReviveCoins", {{0.0f, 0.5f}, {0, 0}, {250, 76}, {0.0f, 0.5f}}, kGold, "Revive: 500 coins",
                                  {Manager("RevivebyCoins")}, 22),
                         Button("ReviveVideo", {{1.0f, 0.5f}, {0, 0}, {250, 76}, {1.0f, 0.5f}}, kGreen, "Revive: watch video",
                                  {Manager("ShowrewardedvideoAd")}, 22)});
    // Same box as the first group, and inactive until the offer is over.
    J group2 = Inactive(Ui("ButtonGrp2", {{0.5f, 0.0f}, {0, 30}, {520, 80}, {0.5f, 0.0f}}, {},
                                 {Label("LostCaption", inRing, "Lost", 34, kRed, true),
                                  Button("RetryButton", {{0.0f, 0.5f}, {0, 0}, {250, 76}, {0.0f, 0.5f}}, kWood, "Play again",
                                           {Manager("Next", 0)}),
                                  Button("HomeButton", {{1.0f, 0.5f}, {0, 0}, {250, 76}, {1.0f, 0.5f}}, kWood, "Home",
                                           {Manager("Home")})}));
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {600, 520}}, kCard,
                   {Label("Title", {{0.5f, 1.0f}, {0, -18}, {560, 60}, {0.5f, 1.0f}}, "Level Failed", 46, kRed, true),
                    Label("BottlesLeft", {{0.5f, 1.0f}, {0, -80}, {560, 40}, {0.5f, 1.0f}}, "Bottles Left: 0", 28, kInk),
                    ringBack, ring, group1, group2});
    return Inactive(Shade("GameFailed", {}, {card}));
}

constexpr glm::vec2 kWinButton{112.0f, 86.0f};  // canvas units of each end button

// For i of 0, 1 and 2 the offset across is -130, 0 and 130, and the middle star hangs 20 units
// lower. Scale 0 hides the star until star_pop plays; z stays at 1 because the clip animates only
// x and y.
J Star(int i) {
    J s = Ui("Star" + std::to_string(i), {{0.5f, 1.0f}, {float(i - 1) * 130.0f, -150.0f - (i == 1 ? 20.0f : 0.0f)}, {110, 110}},
                   {{{"type", "Image"}, {"color", Vec(kGold)}, {"sprite", "ui/star.png"}},
                    {{"type", "Animation"}, {"clip", "star_pop"}, {"playAutomatically", false}}});
    Scale(s, glm::vec3(0.0f, 0.0f, 1.0f));
    return s;
}

// The dim shape behind a star, seen for as long as the star over it is at scale 0. The position
// formula is the same as in Star and must stay so, or the stars land beside their slots.
J StarSlot(int i) {
    return Ui("Slot" + std::to_string(i), {{0.5f, 1.0f}, {float(i - 1) * 130.0f, -150.0f - (i == 1 ? 20.0f : 0.0f)}, {110, 110}},
                    {{{"type", "Image"}, {"color", Vec(glm::vec4(0.35f, 0.25f, 0.15f, 0.35f))}, {"sprite", "ui/star.png"}}});
}

// The shade, the banner and the Awards button are each inactive on their own, so switching on the
// shade shows the stats card but neither of the other two.
J WinScreen() {
    J banner = Inactive(Panel("PreGameWon", {{0.5f, 0.5f}, {0, 0}, {1280, 160}}, glm::vec4(glm::vec3(colour::kDarkWood), 0.94f),
                              {Label("Text", {{0.5f, 0.5f}, {0, 0}, {1200, 150}}, "Level Complete!", 72, kGold, true)}));
    std::vector<J> stats = {Label("Title", {{0.5f, 1.0f}, {0, -18}, {600, 60}, {0.5f, 1.0f}}, "Well shot!", 46, kInk, true)};
    // Slots go in ahead of the stars so that each star is drawn over its slot.
    for (int i = 0; i < 3; ++i) stats.push_back(StarSlot(i));
    for (int i = 0; i < 3; ++i) stats.push_back(Star(i));
    stats.push_back(Row("TimeRow", -40, "Time taken", "timetakenTxt"));
    stats.push_back(Row("ScoreRow", -92, "Score", "scoreTxt"));
    stats.push_back(Row("CoinsRow", -144, "Coins", "CoinsCollGOTxt"));
    // The row lays out the buttons the win sequence leaves shown side by side, centred, so a
    // hidden one leaves no gap.
    const Box cell{{0.5f, 0.5f}, {0, 0}, kWinButton};
    // All six buttons fit at once: 6 x 112 plus 5 gaps of 10 is 722 of the row's 740 units. A
    // seventh, or wider ones, would need a wider row. The grid places the cells, so the offset in
    // their shared box does not matter.
    J bottom = Ui("StatsBottomGrp", {{0.5f, 0.0f}, {0, 22}, {740, 90}, {0.5f, 0.0f}},
                  {{{"type", "CanvasGroup"}},
                   {{"type", "GridLayoutGroup"}, {"cellSize", Vec(kWinButton)}, {"spacing", Vec(glm::vec2(10.0f, 0.0f))},
                    {"childAlignment", "MiddleCenter"}, {"constraint", "FixedRowCount"}, {"constraintCount", 1}}},
                  {IconButton("HomeButton", cell, kWood, "home", "Home", {Manager("Home")}, 20),
                   IconButton("RetryButton", cell, kWood, "retry", "Retry", {Manager("Next", 0)}, 20),
                   IconButton("NextButton", cell, kGreen, "next", "Next", {Manager("Next", 1)}, 22),
                   IconButton("DoubleReward", cell, kGold, "coin", "2x coins", {Manager("ShowDoublerewardedvideoAd")}, 18),
                   IconButton("RateUs", cell, kWood, "rate", "Rate", {Manager("OnRateUs")}, 20),
                   Inactive(IconButton("Awards", cell, kWood, "awards", "Awards",
                                       {J{{"asset", "AchievementsEvent"}, {"op", "Raise"}}}, 20))});
    stats.push_back(bottom);
    J statsMenu = Panel("statsMenu", {{0.5f, 0.5f}, {0, 0}, {780, 600}}, kCard, std::move(stats));
    // The banner comes last, to lie over the stats card when both are shown.
    return Inactive(Shade("gameOverMenu", {}, {statsMenu, banner}));
}

// The Rate button carries two actions, one to open the rating and one to close the panel; Later
// only closes it. Both reach the PanelSwitch on the panel's root by path.
J RatePanel() {
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {480, 260}}, kCard,
                   {Label("Text", {{0.5f, 1.0f}, {0, -20}, {440, 90}, {0.5f, 1.0f}}, "Enjoying the range? Rate us!", 30, kInk, true),
                    Button("RateButton", {{0.5f, 0.0f}, {-110, 30}, {190, 70}, {0.5f, 0.0f}}, kGreen, "Rate",
                             {Manager("OnRateUs"), Action("Canvas/RatePanel", "PanelSwitch", "Hide")}),
                    Button("LaterButton", {{0.5f, 0.0f}, {110, 30}, {190, 70}, {0.5f, 0.0f}}, kWood, "Later",
                             {Action("Canvas/RatePanel", "PanelSwitch", "Hide")})});
    return Inactive(Shade("RatePanel", {{{"type", "PanelSwitch"}}, PanelSound()}, {card}));
}

// Plays once. Callers pass the time of their last key as the length, so no key falls outside the
// clip.
J Clip(float length, std::vector<J> curves) { return {{"length", length}, {"loop", false}, {"curves", std::move(curves)}}; }

// Each key is a pair of time in seconds and value, written as a two-element array: {0.25f, 1.3f}
// becomes [0.25, 1.3].
J Curve(const std::string& component, const std::string& property, std::vector<std::pair<float, float>> keys) {
    J k = J::array();
    for (auto [t, v] : keys) k.push_back(J::array({t, v}));
    return {{"path", ""}, {"component", component}, {"property", property}, {"keys", k}};
}

}  // namespace

// Each bar is 16 long and centred 16 from the middle, so it runs from 8 to 24 and leaves the dot
// free. The animation waits for a shot instead of starting by itself.
J Crosshair() {
    const glm::vec4 c{1.0f, 1.0f, 1.0f, 0.9f};
    return Ui("Crosshair", {{0.5f, 0.5f}, {0, 0}, {60, 60}},
                    {{{"type", "Animation"}, {"clip", "crosshair_shot"}, {"playAutomatically", false}}},
                    {Bar("Up", {0, 16}, {3, 16}, c), Bar("Down", {0, -16}, {3, 16}, c), Bar("Left", {-16, 0}, {16, 3}, c),
                     Bar("Right", {16, 0}, {16, 3}, c), Bar("Dot", {0, 0}, {4, 4}, {1.0f, 0.2f, 0.1f, 1.0f})});
}

// A rounded-looking counter on the HUD: a dark back, a caption and the number.
J AimBack() { return Panel("AimBack", {{0.0f, 1.0f}, {2, -66}, {342, 44}, {0.0f, 1.0f}}, kHudBack); }

// The labels overlap on purpose: a box 190 wide gives both 166 units, inset 12 from either end,
// and the opposite alignments keep short texts apart.
J Counter(const std::string& name, const Box& box, const std::string& caption, const std::string& value) {
    // Both span the back, one from each end, so neither wraps a longer text.
    const glm::vec2 inside{box.size.x - 24.0f, box.size.y};
    return Panel(name, box, kHudBack,
                 {Label("Caption", {{0.0f, 0.5f}, {12, 0}, inside, {0.0f, 0.5f}}, caption, 20, colour::kHudCaption, false,
                        "MiddleLeft"),
                  Label("Count", {{1.0f, 0.5f}, {-12, 0}, inside, {1.0f, 0.5f}}, value, 28,
                        glm::vec4(1.0f), true, "MiddleRight")});
}

// The back spans x 2 to 344 and is centred 88 below the top, the slider's own middle line. The
// slider covers 110 to 330 and its caption 10 to 105, so both lie inside it. Fill and handle are
// named by full path, which holds only while this sits directly under Canvas/Hud.
J SensitivitySlider() {
    // Width 0 with the pivot at the left end: the slider sets the width, and the fill grows to the
    // right.
    J fill = Ui("Fill", {{0.0f, 0.5f}, {0, 0}, {0, 10}, {0.0f, 0.5f}},
                      {{{"type", "Image"}, {"color", Vec(kGold)}, {"raycastTarget", false}}});
    J handle = Ui("Handle", {{0.0f, 0.5f}, {0, 0}, {22, 30}}, {{{"type", "Image"}, {"color", Vec(glm::vec4(1.0f))}}});
    J slider = Ui("Sensitivity", {{0.0f, 1.0f}, {110, -88}, {220, 30}, {0.0f, 0.5f}},
                        {{{"type", "Image"}, {"color", Vec(kHudBack)}},
                         {{"type", "Slider"},
                          {"fillRect", "Canvas/Hud/Sensitivity/Fill"},
                          {"handleRect", "Canvas/Hud/Sensitivity/Handle"},
                          {"minValue", 0.5f},
                          {"maxValue", 5.0f},
                          {"value", 2.0f},
                          {"onValueChanged", J::array({Action("Player/View", "MouseLooking", "OnSesitivityChange")})}}},
                        {fill, handle,
                         Label("Caption", {{0.0f, 0.5f}, {-100, 0}, {95, 30}, {0.0f, 0.5f}}, "Aim", 20,
                               colour::kHudCaption, false, "MiddleRight")});
    return slider;
}

// The scope's picture, shown by the player while the scope is on: the round view at the
// reference height in the middle, dark bars from its edges to the screen's on all four
// sides (a screen taller than 16:9 has room above and below it). First on the canvas, so
// the HUD stays on top.
J ScopeView() {
    const float lens = kReference.y;
    const glm::vec4 black{0.02f, 0.02f, 0.02f, 1.0f};
    // A bar from the screen's edge on `axis` (0 across, 1 up) at `side` (0 low, 1 high) to the lens.
    auto bar = [&](const std::string& name, int axis, float side) {
        // On its own axis a bar is anchored over one half of the screen, pinned to the outer edge
        // and shortened by half the lens. With a lens of 720 on a canvas 1600 wide, a side bar is
        // 800 - 360 = 440. On the other axis it keeps the full stretch. Where the screen is just
        // as long as the lens, the bar shrinks to nothing.
        glm::vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
        anchorMin[axis] = side * 0.5f;
        anchorMax[axis] = 0.5f + side * 0.5f;
        pivot[axis] = side;
        sizeDelta[axis] = -lens * 0.5f;
        return Object(name, {{{"type", "RectTransform"}, {"anchorMin", Vec(anchorMin)}, {"anchorMax", Vec(anchorMax)},
                              {"pivot", Vec(pivot)}, {"sizeDelta", Vec(sizeDelta)}},
                             {{"type", "Image"}, {"color", Vec(black)}, {"raycastTarget", false}}});
    };
    J view = Ui("Lens", {{0.5f, 0.5f}, {0, 0}, {lens, lens}},
                {{{"type", "Image"}, {"sprite", kScopeViewSprite}, {"raycastTarget", false}}});
    return Inactive(Ui("ScopeView", {}, {Stretch()},
                       {view, bar("Left", 0, 0.0f), bar("Right", 0, 1.0f), bar("Bottom", 1, 0.0f), bar("Top", 1, 1.0f)}));
}

// The list runs from back to front: the panels cover the HUD and the crosshair, and the scope's
// picture lies beneath them all. The root's name starts every "Canvas/..." path used above.
J BuildCanvas() {
    // The notice popup of the first scene tells a revive short of coins.
    std::vector<J> kids = {ScopeView(), Hud(), Crosshair(), HitMarker(), ObjectivePanel(), PausePanel(), GameFailed(), WinScreen(), RatePanel()};
    return Object("Canvas",
                  {{{"type", "Canvas"}, {"scaleMode", "ScaleWithScreenSize"}, {"referenceResolution", Vec(kReference)}, {"matchWidthOrHeight", 0.5f}},
                   {{"type", "RectTransform"}}},
                  std::move(kids));
}

// Writes one file per clip, named as the "clip" fields of the Animation components have it. Every
// file is tried even after one fails, and a single failure makes the result false.
bool WriteUiAnimation(const std::string& assetDir) {
    const std::string dir = assetDir + "/anim/";
    bool ok = true;
    // Starts from 0, the scale Star is built with, overshoots to 1.3 and settles at 1.
    std::vector<J> pop;
    for (const char* axis : {"scale.x", "scale.y"}) pop.push_back(Curve("Transform", axis, {{0, 0}, {0.25f, 1.3f}, {0.4f, 1.0f}}));
    ok &= WriteJson(dir + "star_pop.clip.json", Clip(0.4f, pop));
    // Begins and ends at 1, so the crosshair is back at its normal size after each shot; at the
    // peak its 60 units become 96.
    std::vector<J> kick;
    for (const char* axis : {"scale.x", "scale.y"}) kick.push_back(Curve("Transform", axis, {{0, 1}, {0.05f, 1.6f}, {0.25f, 1.0f}}));
    ok &= WriteJson(dir + "crosshair_shot.clip.json", Clip(0.25f, kick));
    // Fully visible up to 0.35 s, then faded out by 0.6 s, which returns the marker to the hidden
    // state it was built in. The scale has settled by 0.2 s, before the fade begins.
    std::vector<J> hit = {Curve("CanvasGroup", "alpha", {{0, 1}, {0.35f, 1}, {0.6f, 0}})};
    for (const char* axis : {"scale.x", "scale.y"}) hit.push_back(Curve("Transform", axis, {{0, 0.6f}, {0.08f, 1.25f}, {0.2f, 1.0f}}));
    ok &= WriteJson(dir + "hitmarker.clip.json", Clip(0.6f, hit));
    return ok;
}

}  // namespace levelgen
