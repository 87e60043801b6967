// The keyboard focus: arrows move it by the screen layout, return clicks, a touch hides it,
// and it never rests on a control a finger could not reach.
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Register.h"
#include "engine/platform/EngineOptions.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/ui/UiFixture.h"

namespace gf::test {
namespace {

class FocusTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        InstallInput(world, EngineOptions{});
        world.AddSystem<EventSystem>();
        focus = &world.AddSystem<FocusNavigator>();
        // A menu: a row of three, a button above, two below the sides and a small one between them.
        GameObject& root = canvas->gameObject();
        MakeButton(root, "Play", {0, 50}, {200, 80});
        MakeButton(root, "Guns", {-250, 50}, {160, 80});
        MakeButton(root, "Store", {250, 50}, {160, 80});
        MakeButton(root, "Top", {0, 230}, {120, 60});
        MakeButton(root, "Settings", {-250, -150}, {160, 80});
        MakeButton(root, "Quit", {250, -150}, {160, 80});
        MakeButton(root, "Small", {0, -200}, {60, 40});
    }
    void Key(const char* key) {
        input::InjectKey(key, true);
        world.Frame(1.0f / 60.0f);
        input::InjectKey(key, false);
        world.Frame(1.0f / 60.0f);
    }
    std::string Focused() const {
        const GameObject* f = focus->focused();
        return f ? f->name : "(none)";
    }

    FocusNavigator* focus = nullptr;
};

TEST_F(FocusTest, ArrowsGoToTheNearestControlInTheirDirection) {
    EXPECT_EQ(Focused(), "(none)");
    const struct {
        const char* key;
        const char* focused;
    } steps[] = {
        {"right", "Play"},   // the first press shows the focus in the middle, nothing more
        {"right", "Store"},  {"down", "Quit"},
        {"left", "Small"},   // nearer than Settings, a little lower
        {"left", "Settings"}, {"left", "Settings"},  // nothing further left: it stays
        {"up", "Guns"},      {"up", "Guns"},    // Top lies more aside than above
        {"right", "Play"},   {"up", "Top"},
        {"right", "Store"},  // lower, but more to the right than below
        {"left", "Play"},    {"down", "Small"},
    };
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.focused) << "after " << s.key;
    }
}

TEST_F(FocusTest, SkipsWhatAFingerCouldNotClickAndFollowsAPopup) {
    world.FindByPath("Canvas/Store")->GetComponent<Button>()->interactable = false;
    world.FindByPath("Canvas/Guns")->SetActive(false);
    Key("up");
    Key("right");
    EXPECT_EQ(Focused(), "Quit") << "Store is not interactable";
    Key("left");
    Key("up");
    EXPECT_EQ(Focused(), "Play");
    Key("left");
    EXPECT_EQ(Focused(), "Settings") << "Guns is switched off";

    // A popup over everything: the focus moves onto it and stays on it.
    Canvas* popup = MakeCanvas("Popup", 5);
    Box(popup->gameObject(), "Shade", {0, 0}, {800, 600});
    MakeButton(popup->gameObject(), "Ok", {100, 0}, {120, 60});
    MakeButton(popup->gameObject(), "Cancel", {-100, 0}, {120, 60});
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Focused(), "Cancel") << "the popup's control nearest where the focus was";
    Key("up");
    Key("down");
    EXPECT_EQ(Focused(), "Cancel") << "the menu below the popup is covered";
    Key("right");
    EXPECT_EQ(Focused(), "Ok");

    popup->gameObject().SetActive(false);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Focused(), "Settings") << "back where it was before the popup";
}

TEST_F(FocusTest, ReturnClicksTheFocusedControlAndATouchHidesTheFocus) {
    Key("return");
    EXPECT_EQ(clicks("Play"), 0) << "the first press only shows the focus";
    EXPECT_EQ(Focused(), "Play");
    Key("return");
    EXPECT_EQ(clicks("Play"), 1);

    Key("right");
    input::InjectTouch(0, TouchPhase::Began, {50, 50});
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Focused(), "(none)");
    input::InjectTouch(0, TouchPhase::Ended, {50, 50});
    world.Frame(1.0f / 60.0f);
    Key("return");
    EXPECT_EQ(Focused(), "Store") << "it comes back where it was";
    EXPECT_EQ(clicks("Store"), 0) << "shown again, not pressed";
    Key("return");
    EXPECT_EQ(clicks("Store"), 1);
}

TEST_F(FocusTest, AFocusedSliderTakesTheArrowsAlongItsAxis) {
    RectTransform* box = Box(canvas->gameObject(), "Volume", {0, -60}, {300, 30});
    auto* slider = box->gameObject().AddComponent<Slider>();
    slider->SetRange(0.0f, 2.0f);
    slider->SetValue(1.0f);
    Key("down");  // shows on Play
    Key("down");
    ASSERT_EQ(Focused(), "Volume");
    Key("right");
    EXPECT_FLOAT_EQ(slider->value(), 1.2f);
    Key("left");
    Key("left");
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    Key("return");
    EXPECT_FLOAT_EQ(slider->value(), 0.8f) << "return does not press a slider";
    Key("down");
    EXPECT_EQ(Focused(), "Small");
}

}  // namespace
}  // namespace gf::test
