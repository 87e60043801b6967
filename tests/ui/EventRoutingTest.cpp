/*
 * Feeds touches to the UI event system and checks which element receives the down, drag, up and
 * click. Most tests send them straight through Touch, Tap or events.Process; one installs input
 * and UI in the world and lets Frame deliver them. Buttons count their clicks by name, and probes
 * write each event they get to a shared log, so both the receiver and the order can be compared.
 * Positions are pixels from the bottom-left of an 800 by 600 screen, while elements are placed
 * relative to the centre of their parent.
 */
#include <map>

#include "engine/core/Log.h"
#include "engine/input/Register.h"
#include "engine/platform/EngineOptions.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace gf::test {
namespace {

using EventRoutingTest = UiFixture;

// Each tap must give one click to its winner and none to the other buttons, so an event that
// reaches two overlapping elements fails too.
TEST_F(EventRoutingTest, TopMostElementGetsThePointer) {
    // Later siblings over earlier ones, children over parents, higher canvases over lower.
    MakeButton(canvas->gameObject(), "Back", {0, 0}, {200, 200});
    // Back covers x 300..500 and Front 350..550. At 420 they overlap and the later sibling wins;
    // at 310 only Back is there.
    MakeButton(canvas->gameObject(), "Front", {50, 0}, {200, 200});
    Button* parent = MakeButton(canvas->gameObject(), "Parent", {-250, 0}, {200, 200});
    // Child covers x 125..175 in the middle of Parent's 50..250, so 150 hits the child and 100
    // only the parent.
    MakeButton(parent->gameObject(), "Child", {0, 0}, {50, 50});
    Canvas* popup = MakeCanvas("Popup", 5);
    MakeButton(popup->gameObject(), "PopupButton", {250, -200}, {100, 100});
    // Made after the popup's button and in the same place, so creation order alone would favour
    // it; the popup canvas's higher order has to decide.
    MakeButton(canvas->gameObject(), "UnderPopup", {250, -200}, {100, 100});
    // A label over a button, not a handler itself: the click goes up to the button.
    Button* labelled = MakeButton(canvas->gameObject(), "Labelled", {-250, -220}, {150, 60});
    GameObject& label = world.CreateObject("Label", &labelled->gameObject());
    label.AddComponent<RectTransform>()->SetSizeDelta({150, 60});
    label.AddComponent<Text>()->text = "Play";

    const struct {
        glm::vec2 at;
        const char* winner;
    } cases[] = {
        {{420, 300}, "Front"}, {{310, 300}, "Back"}, {{150, 300}, "Child"}, {{100, 300}, "Parent"},
        {{650, 100}, "PopupButton"}, {{150, 80}, "Labelled"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> names = {"Back", "Front", "Parent", "Child", "PopupButton", "UnderPopup", "Labelled"};
        std::map<std::string, int> before;
        // Clicks add up over the rows, so each tap is judged by its difference.
        for (const auto& n : names) before[n] = clicks(n);
        Tap(c.at);
        for (const auto& n : names)
            EXPECT_EQ(clicks(n) - before[n], n == c.winner ? 1 : 0) << n << " after a tap at " << c.at.x << "," << c.at.y;
    }
}

// The two flags act at different stages: blocksRaycasts decides whether the panel is hit at all,
// interactable whether a button that was hit responds.
TEST_F(EventRoutingTest, CanvasGroupsPassOrLockPointers) {
    // A panel with a button lies over a button behind it.
    MakeButton(canvas->gameObject(), "Behind", {0, 0}, {300, 300});
    RectTransform* panel = Box(canvas->gameObject(), "Panel", {0, 0}, {300, 300});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    MakeButton(panel->gameObject(), "OnPanel", {0, 0}, {100, 100});

    const struct {
        bool blocksRaycasts, interactable;
        int behind, onPanel;
    } cases[] = {
        {true, true, 0, 1},    // the panel's button takes it
        {false, true, 1, 0},   // rays pass the panel: the button behind clicks
        {true, false, 0, 0},   // the panel still catches the touch, its button is inert
    };
    for (const auto& c : cases) {
        group->blocksRaycasts = c.blocksRaycasts;
        group->interactable = c.interactable;
        const int behind = clicks("Behind"), onPanel = clicks("OnPanel");
        Tap({400, 300});
        EXPECT_EQ(clicks("Behind") - behind, c.behind) << "blocks " << c.blocksRaycasts << " interactable " << c.interactable;
        EXPECT_EQ(clicks("OnPanel") - onPanel, c.onPanel) << "blocks " << c.blocksRaycasts << " interactable " << c.interactable;
    }
    // The locked panel shows its button disabled.
    group->interactable = false;
    Button* nested = world.FindByPath("Canvas/Panel/OnPanel")->GetComponent<Button>();
    EXPECT_FALSE(nested->IsInteractable());
    // The visible state and tint are read after a frame, which gives the button the chance to
    // follow its group.
    world.Frame(0.016f);
    EXPECT_EQ(nested->state(), SelectionState::Disabled);
    EXPECT_EQ(nested->tintedGraphic()->stateTint(), nested->disabledColor);
}

TEST_F(EventRoutingTest, PointerDownActionsRunOnTheDownNotOnTheClick) {
    Button* fire = MakeButton(canvas->gameObject(), "Fire", {300, -200}, {120, 120});
    Recorder* shots = recorderFor("Shots");
    ui::AddAction(fire->onPointerDown, *shots, "Hit");

    Touch(0, TouchPhase::Began, {700, 100});
    EXPECT_EQ(shots->hits, 1);
    EXPECT_EQ(clicks("Fire"), 0);
    // The pressed look is also checked after a frame, although the action has already run during
    // the touch itself.
    world.Frame(0.016f);
    EXPECT_EQ(fire->state(), SelectionState::Pressed);
    for (int i = 0; i < 3; ++i) Touch(0, TouchPhase::Stationary, {700, 100});  // held: fires once
    Touch(0, TouchPhase::Ended, {700, 100});
    EXPECT_EQ(shots->hits, 1);
    EXPECT_EQ(clicks("Fire"), 1);

    // Down on one element and up on another is no click for either.
    MakeButton(canvas->gameObject(), "Other", {-300, -200}, {120, 120});
    Touch(1, TouchPhase::Began, {700, 100});
    // This finger leaves Fire for the centre of Other before lifting. The down action has run by
    // then, so hits rises to 2, but no click follows.
    Touch(1, TouchPhase::Moved, {100, 100});
    Touch(1, TouchPhase::Ended, {100, 100});
    EXPECT_EQ(shots->hits, 2);
    EXPECT_EQ(clicks("Fire"), 1);
    EXPECT_EQ(clicks("Other"), 0);
}

// The probe records the event before it throws, so "Panel down" is in the log, and the up and
// click after it must arrive as usual.
TEST_F(EventRoutingTest, AThrowingHandlerIsLoggedAndThePointerGoesOn) {
    // Here log is the namespace of the logger; the log compared below is the fixture's list of
    // events.
    log::Capture captured;
    PointerProbe* probe = Probe(Box(canvas->gameObject(), "Panel", {0, 0}, {200, 200}));
    probe->throwsOn = "down";
    Tap({400, 300});
    EXPECT_TRUE(captured.Contains("Component.OnPointerDown on 'Canvas/Panel' threw: down went wrong", LogLevel::Error));
    EXPECT_EQ(log, (std::vector<std::string>{"Panel down", "Panel up", "Panel click"}));
}

TEST_F(EventRoutingTest, FingersAreRoutedOneByOne) {
    MakeButton(canvas->gameObject(), "Left", {-200, 0}, {100, 100});
    MakeButton(canvas->gameObject(), "Right", {200, 0}, {100, 100});
    // Both fingers arrive in one batch with ids 3 and 7, so presses have to be matched by id and
    // not by position in the list.
    events.Process(world, {{3, TouchPhase::Began, {200, 300}, {}}, {7, TouchPhase::Began, {600, 300}, {}}});
    events.Process(world, {{3, TouchPhase::Stationary, {200, 300}, {}}, {7, TouchPhase::Ended, {600, 300}, {}}});
    EXPECT_EQ(clicks("Right"), 1);
    EXPECT_EQ(clicks("Left"), 0);
    events.Process(world, {{3, TouchPhase::Ended, {200, 300}, {}}});
    EXPECT_EQ(clicks("Left"), 1);
    // A finger the input layer lost without an end is closed without a click.
    Touch(4, TouchPhase::Began, {200, 300});
    // Finger 4 is missing from this empty batch, which ends its press. The late Ended after it
    // finds nothing to click.
    events.Process(world, {});
    Touch(4, TouchPhase::Ended, {200, 300});
    EXPECT_EQ(clicks("Left"), 1);
}

// The box handles the drag itself, so it still gets its click after being dragged, between the up
// and the end.
TEST_F(EventRoutingTest, DragsReportTheirMovementInPixels) {
    RectTransform* area = Box(canvas->gameObject(), "TouchField", {0, 0}, {400, 400});
    PointerProbe* probe = Probe(area);
    Touch(0, TouchPhase::Began, {300, 300});
    Touch(0, TouchPhase::Moved, {305, 300});  // under the threshold: no drag yet
    // This move crosses the threshold, so the begin and the first drag both come from it.
    Touch(0, TouchPhase::Moved, {320, 300});
    Touch(0, TouchPhase::Stationary, {320, 300});
    Touch(0, TouchPhase::Moved, {320, 330});
    Touch(0, TouchPhase::Ended, {300, 330});
    const std::vector<std::string> expected = {"TouchField down", "TouchField begin", "TouchField drag",
                                               "TouchField drag", "TouchField drag", "TouchField up",
                                               "TouchField click", "TouchField end"};
    EXPECT_EQ(log, expected);
    // The first delta is 320 - 305 = 15, counted from the last position and not from where the
    // finger went down. The stationary touch adds none, and lifting at x 300 reports the final -20
    // before the up.
    const std::vector<glm::vec2> deltas = {{15, 0}, {0, 30}, {-20, 0}};
    EXPECT_EQ(probe->dragDeltas, deltas);
}

// The drag is handled by the view, an ancestor of the pressed button, so the button loses its
// press and gets no click.
TEST_F(EventRoutingTest, ADragOnTheParentTakesBackTheChildsPress) {
    // A button on a scroll view: dragging scrolls and does not click.
    RectTransform* view = Box(canvas->gameObject(), "View", {0, 0}, {200, 200});
    RectTransform* content = Box(view->gameObject(), "Content", {0, 0}, {200, 600});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // Without inertia the content stops where the finger leaves it, which keeps the expected
    // positions exact.
    scroll->inertia = false;
    MakeButton(content->gameObject(), "Item", {0, 0}, {200, 50});
    scroll->SetVerticalNormalizedPosition(0.5f);

    Touch(0, TouchPhase::Began, {400, 300});
    Touch(0, TouchPhase::Moved, {400, 350});
    Touch(0, TouchPhase::Ended, {400, 350});
    EXPECT_EQ(clicks("Item"), 0);
    // The content is 600 high in a view of 200, so 400 pixels span the whole range and moving 50
    // changes the position by 0.125, to 0.375.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f - 50.0f / 400.0f, 1e-4f);

    // Scrolling stops at the ends.
    Touch(0, TouchPhase::Began, {400, 300});
    // Only 150 pixels of travel are left (0.375 * 400), so this 1700-pixel move goes far past the
    // end and has to be held at 0.
    Touch(0, TouchPhase::Moved, {400, 2000});
    Touch(0, TouchPhase::Ended, {400, 2000});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(content->ScreenRect().min.y, 200.0f, 1e-3f);  // content bottom at the viewport's bottom
}

// Input is installed before the UI, so within a frame the touch is already there when the UI looks
// for it. The reverse order could delay it by a frame.
TEST_F(EventRoutingTest, InstalledAfterInputItRoutesTheFramesTouches) {
    EngineOptions options;
    options.headless = true;
    InstallInput(world, options);
    InstallUi(world, options);
    Button* fire = MakeButton(canvas->gameObject(), "Fire", {0, 0}, {100, 100});
    ui::AddAction(fire->onPointerDown, *recorderFor("Shots"), "Hit");
    input::InjectTouch(0, TouchPhase::Began, {400, 300});
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks("Shots"), 1);  // in the frame the touch arrives
    input::InjectTouch(0, TouchPhase::Ended, {400, 300});
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks("Fire"), 1);
}

// The canvas lies in the world, so a tap has to be carried through the camera tagged "MainCamera"
// to find the button.
TEST_F(EventRoutingTest, WorldSpaceCanvasIsHitThroughTheMainCamera) {
    GameObject& eye = world.CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    // A 200 x 100 canvas, 0.01 world units per canvas unit, 10 units in front of the eye.
    Canvas* map = MakeCanvas("Map", 0);
    map->renderMode = CanvasRenderMode::WorldSpace;
    map->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    map->transform().localPosition = {0, 0, 10};
    map->transform().localScale = glm::vec3(0.01f);
    Button* level = MakeButton(map->gameObject(), "Level1", {50, 0}, {40, 40});

    const glm::vec2 centre = level->GetComponent<RectTransform>()->ScreenCenter();
    // The button's offset of 50 canvas units at 0.01 scale is 0.5 world units, at the canvas's
    // depth of 10.
    const glm::vec3 expected = eye.GetComponent<Camera>()->WorldToScreenPoint({0.5f, 0, 10});
    EXPECT_NEAR(centre.x, expected.x, 1e-2f);
    EXPECT_NEAR(centre.y, expected.y, 1e-2f);
    Tap(centre);
    EXPECT_EQ(clicks("Level1"), 1);
    Tap(centre - glm::vec2(60, 0));  // on the canvas, beside the button
    EXPECT_EQ(clicks("Level1"), 1);
}

}  // namespace
}  // namespace gf::test
