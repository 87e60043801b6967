/*
 * Exercises sliders and toggles built in code, the same kinds of controls built from scene JSON,
 * and the driver's "pointer" command. Input goes in as touches, direct value changes or commands,
 * and the results come back through Recorder components attached as actions. The screen is 800 by
 * 600 with the canvas centre at (400, 300), and the expected positions are worked out from that.
 */
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/DriverCommands.h"
#include "engine/platform/EngineOptions.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace gf::test {
namespace {

class ControlsTest : public UiFixture {
protected:
    // A 400 x 40 horizontal slider centred on the screen, its handle sliding in the full width.
    Slider* MakeSlider();
};

// The area stretches over the whole slider, and the fill and handle sit inside it. The slider
// positions those two through their anchors, so value 0.25 puts them a quarter along the area.
Slider* ControlsTest::MakeSlider() {
    GameObject& go = world.CreateObject("Volume", &canvas->gameObject());
    go.AddComponent<RectTransform>()->SetSizeDelta({400, 40});
    go.AddComponent<Image>();
    auto* slider = go.AddComponent<Slider>();
    GameObject& area = world.CreateObject("Area", &go);
    auto* areaRect = area.AddComponent<RectTransform>();
    areaRect->SetAnchors({0, 0}, {1, 1});
    // With anchors at the parent's corners, a size delta of zero means exactly the parent's size.
    areaRect->SetSizeDelta({0, 0});
    GameObject& fill = world.CreateObject("Fill", &area);
    auto* fillRect = fill.AddComponent<RectTransform>();
    fillRect->SetSizeDelta({0, 0});
    fill.AddComponent<Image>();
    GameObject& handle = world.CreateObject("Handle", &area);
    auto* handleRect = handle.AddComponent<RectTransform>();
    handleRect->SetSizeDelta({20, 0});
    handle.AddComponent<Image>();
    // Image components and rectangles exist by now; the slider only needs to be told which two it
    // moves.
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    return slider;
}

// Two recorders listen to one event, one taking the slider and the other its value, so both kinds
// of argument are checked from a single change.
TEST_F(ControlsTest, SliderPassesItselfAndItsValueToItsActions) {
    Slider* slider = MakeSlider();
    Recorder* byObject = recorderFor("ByObject");
    Recorder* byValue = recorderFor("ByValue");
    ui::AddAction(slider->onValueChanged, *byObject, "TakeSlider");
    ui::AddAction(slider->onValueChanged, *byValue, "TakeValue");

    slider->SetValue(0.25f);
    EXPECT_EQ(byObject->slider, slider);
    EXPECT_FLOAT_EQ(byValue->value, 0.25f);
    // Fill and handle follow the value.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    // The slider starts at x 200 and is 400 wide, so 0.25 lands at 200 + 100 = 300.
    EXPECT_NEAR(slider->handleRect->ScreenCenter().x, 200.0f + 100.0f, 1e-3f);

    // The same value again notifies nobody.
    byValue->value = -1.0f;
    // The recorder was overwritten with -1, a value outside the slider's range, so any further
    // notification would show.
    slider->SetValue(0.25f);
    EXPECT_EQ(byValue->value, -1.0f);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(byValue->value, -1.0f);
}

// The rows cover plain values, both ends, rounding and rounding of a negative half: -12.5 becomes
// -13, away from zero. The last row, 7 clamped to 5 in 1..5, also leaves the value that the
// not-a-number check expects to be kept.
TEST_F(ControlsTest, SliderClampsAndRoundsWholeNumbers) {
    Slider* slider = MakeSlider();
    const struct {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.37f, 0.37f}, {0, 1, false, 3.0f, 1.0f},  {0, 1, false, -2.0f, 0.0f},
        {0, 10, true, 2.6f, 3.0f},   {0, 10, true, 2.4f, 2.0f},  {-80, 0, true, -12.5f, -13.0f},
        {1, 5, true, 7.0f, 5.0f},
    };
    for (const auto& c : cases) {
        slider->wholeNumbers = c.whole;
        // The range goes in before the value, because SetValue clamps against the range in force.
        slider->SetRange(c.min, c.max);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << "set " << c.set << " in " << c.min << ".." << c.max;
    }
    // Not a number: reported, value kept.
    log::Capture capture;
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_TRUE(capture.Contains("not a number", LogLevel::Error));
}

TEST_F(ControlsTest, SliderFollowsTheFinger) {
    Slider* slider = MakeSlider();  // spans x 200..600
    slider->wholeNumbers = true;
    slider->SetRange(0, 4);
    Recorder* byValue = recorderFor("ByValue");
    ui::AddAction(slider->onValueChanged, *byValue, "TakeValue");
    // (500 - 200) / 400 = 0.75 of the range 0..4 gives 3.
    Touch(0, TouchPhase::Began, {500, 300});  // three quarters along
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // (230 - 200) / 400 * 4 = 0.3, which rounds to 0.
    Touch(0, TouchPhase::Moved, {230, 300});  // follows at once, no drag threshold
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The finger has left the slider, but the press still belongs to it, so the value runs to the
    // end and stops at 4.
    Touch(0, TouchPhase::Moved, {900, 300});  // past the end
    Touch(0, TouchPhase::Ended, {900, 300});
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(byValue->value, 4.0f);
}

// The toggle starts on, so the first tap turns it off and the second turns it on again, with one
// notification for each.
TEST_F(ControlsTest, ToggleFlipsOnClickAndHidesItsMark) {
    RectTransform* box = Box(canvas->gameObject(), "Music", {0, 0}, {60, 60});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    RectTransform* mark = Box(box->gameObject(), "Check", {0, 0}, {40, 40});
    toggle->graphic = mark->GetComponent<Image>();
    ui::AddAction(toggle->onValueChanged, *recorderFor("Toggled"), "Hit");
    Tap({400, 300});
    EXPECT_FALSE(toggle->isOn());
    // Only the mark's image is disabled.
    EXPECT_FALSE(mark->GetComponent<Image>()->enabled());
    Tap({400, 300});  // the box still catches the tap with its mark hidden
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(clicks("Toggled"), 2);
}

// Builds the controls purely from JSON: targets and the fill are given by name or path and have to
// resolve while the scene loads.
TEST_F(ControlsTest, SceneFilesBuildWorkingControls) {
    const Json scene = Json::parse(R"({"objects": [
      {"name": "Hud", "components": [
         {"type": "RectTransform"},
         {"type": "Canvas", "sortingOrder": 2, "scaleMode": 1, "referenceResolution": [400, 300]}],
       "children": [
         {"name": "Shoot", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
             "anchoredPosition": [-10, 10], "sizeDelta": [50, 50]},
            {"type": "Image", "color": [1, 0, 0, 1]},
            {"type": "Button", "onClick": [{"target": "Recorder", "component": "UiTestRecorder", "op": "Hit"}]}]},
         {"name": "Sensitivity", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 20]},
            {"type": "Image"},
            {"type": "Slider", "minValue": 1, "maxValue": 5, "wholeNumbers": true, "value": 2.6,
             "fillRect": "Hud/Sensitivity/Fill",
             "onValueChanged": [{"target": "Recorder", "component": "UiTestRecorder", "op": "TakeSlider"}]}],
          "children": [{"name": "Fill", "components": [
            {"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]}]}]}]})");
    const SceneLoadResult loaded = world.AddSceneJson(scene, "hud.json");
    // Fatal, because the lookups below dereference objects that exist only if the load succeeded;
    // the first load error is printed.
    ASSERT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());

    // Canvas scale 2: the 50-unit button sits 20 pixels from the bottom-right corner, 100 wide.
    Tap({730, 70});
    // The button covers x 680..780 and y 20..120, so the tap was at its centre.
    EXPECT_EQ(recorder->hits, 1);
    auto* slider = world.FindByPath("Hud/Sensitivity")->GetComponent<Slider>();
    // The file's 2.6 is rounded on loading because wholeNumbers is set.
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // (3 - 1) / (5 - 1) = 0.5: the fill shows the place within the range, not the value over its
    // maximum.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);
    slider->SetValue(4.0f);
    EXPECT_EQ(recorder->slider, slider);
}

// Sends the "pointer" command as a driver would, by object path and action, without going through
// a touch.
class PointerCommandTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        EngineOptions options;
        options.headless = true;
        InstallUi(world, options);
        command = FindDriverCommand("pointer");
        // A fatal failure here keeps the test body from running, where Send would dereference a
        // null command.
        ASSERT_NE(command, nullptr);
    }
    Json Send(const std::string& path, const std::string& action) {
        return (*command)(world, Json{{"op", "pointer"}, {"path", path}, {"action", action}});
    }
    const DriverCommand* command = nullptr;
};

// Separates the press from the click: "down" runs only the onPointerDown action, "up" completes
// the click, and "click" does both.
TEST_F(PointerCommandTest, DeliversToTheElementAtItsCentre) {
    Button* fire = MakeButton(canvas->gameObject(), "Fire", {300, -200}, {120, 120});
    ui::AddAction(fire->onPointerDown, *recorderFor("Shots"), "Hit");

    const Json down = Send("Canvas/Fire", "down");
    // The button's offset (300, -200) from the canvas centre (400, 300) gives (700, 100).
    EXPECT_EQ(down["position"], Json::array({700.0, 100.0}));
    EXPECT_EQ(down["target"], "Canvas/Fire");
    EXPECT_EQ(clicks("Shots"), 1);
    EXPECT_EQ(clicks("Fire"), 0);
    Send("Canvas/Fire", "up");  // lifting where it went down clicks, as a finger does
    EXPECT_EQ(clicks("Fire"), 1);
    Send("Canvas/Fire", "click");
    EXPECT_EQ(clicks("Shots"), 2);
    EXPECT_EQ(clicks("Fire"), 2);
}

// Each row has to raise a DriverError naming its reason. The last one pairs the locked button with
// an unknown action and expects the complaint about the action, so the action has to be checked
// before the button's state.
TEST_F(PointerCommandTest, RefusesWhatAFingerCouldNotPress) {
    Button* locked = MakeButton(canvas->gameObject(), "Locked", {0, 0}, {50, 50});
    locked->interactable = false;
    Button* hidden = MakeButton(canvas->gameObject(), "Hidden", {100, 0}, {50, 50});
    hidden->gameObject().SetActive(false);
    Box(canvas->gameObject(), "Picture", {-100, 0}, {50, 50});
    // Its centre falls at x = 400 + 1000 = 1400, beyond the 800-pixel screen.
    Button* away = MakeButton(canvas->gameObject(), "Away", {1000, 0}, {50, 50});
    (void)away;
    const struct {
        const char* path;
        const char* action;
        const char* error;
    } cases[] = {
        {"Canvas/Missing", "click", "no object at 'Canvas/Missing'"},
        {"Canvas/Locked", "click", "not interactable"},
        {"Canvas/Hidden", "down", "not active"},
        {"Canvas/Picture", "click", "handles no pointer click"},
        {"Canvas/Away", "click", "off screen"},
        {"Canvas/Locked", "press", "\"action\" must be"},
    };
    for (const auto& c : cases) {
        try {
            Send(c.path, c.action);
            ADD_FAILURE() << c.path << " " << c.action << " was accepted";
        } catch (const DriverError& e) {
            // Only part of the message is compared, so the wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // A refused command must not have clicked on its way to the error.
    EXPECT_EQ(clicks("Locked"), 0);
}

}  // namespace
}  // namespace gf::test
