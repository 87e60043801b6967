// A level played with a game controller, through SDL's virtual joystick on the whole game:
// A presses the objective panel's button, the right stick aims as a drag does, the right
// trigger fires, the left one toggles the scope, Start pauses and A resumes from the pause
// menu; pulling the pad out in play lets go of everything and the level goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/platform/DriverSession.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"
#include "game/state/Floatvariable.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualPad.h"

namespace glassfire {
namespace {

constexpr int kObjective = 1, kPause = 2, kPlaying = 3;

class GamepadEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        gf::log::SetEcho(false);
        gf::DriverSessionSetup setup;
        setup.modules = {gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(), gf::AudioModule(),
                         gf::RenderModule(), gf::UiModule(),      GameModule()};
        setup.buildList = GameBuildList();
        setup.options.headless = true;
        setup.options.fixedDt = 1.0 / 60.0;
        setup.options.dataDir = data_.path();
        session_ = std::make_unique<gf::DriverSession>(setup);
        gf::OpenGamepads(session_->world());
        pad_ = std::make_unique<gf::test::VirtualPad>();
        gf::AssetDatabase::Instance().Get<Floatvariable>("LevelNumber")->SetValue(1);
        Run({{"op", "load"}, {"scene", 2}});
        Step(2);
    }
    void TearDown() override {
        pad_.reset();
        session_.reset();
    }

    gf::Json Run(const gf::Json& command) {
        gf::Json answer = session_->Execute(command);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " → " << answer.dump();
        return answer;
    }
    void Step(int frames) { Run({{"op", "step"}, {"frames", frames}}); }
    void Press(SDL_GameControllerButton button) {
        pad_->Button(button, true);
        Step(1);
        pad_->Button(button, false);
        Step(1);
    }
    void Pull(SDL_GameControllerAxis trigger) {
        pad_->Axis(trigger, 1.0f);
        Step(1);
        pad_->Axis(trigger, 0.0f);
        Step(1);
    }
    gf::Json Get(const std::string& path, const std::string& field, const std::string& component = "") {
        gf::Json command = {{"op", "get"}, {"path", path}, {"field", field}};
        if (!component.empty()) command["component"] = component;
        return Run(command)["value"];
    }
    int State() { return Run({{"op", "get"}, {"asset", "CurrentState"}, {"field", "_GameState"}}).value("value", -1); }
    // Degrees the view is turned to the right of straight ahead.
    double ViewYaw() { return Get("Player/View", "localRotation")[1].get<double>(); }
    int Ammo() { return Get("Player", "ammoCount", "PlayerController").get<int>(); }
    std::string Focused() {
        const gf::Json path = Run({{"op", "focus"}})["path"];
        return path.is_string() ? path.get<std::string>() : "";
    }

    gf::test::TempDir data_;
    std::unique_ptr<gf::DriverSession> session_;
    std::unique_ptr<gf::test::VirtualPad> pad_;
};

TEST_F(GamepadEndToEnd, APadPlaysALevelAndLeavingMidLevelLosesNothing) {
    ASSERT_EQ(State(), kObjective);
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Focused(), "Canvas/ObjectivePanel/Card/PlayButton") << "the first A shows the focus";
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(State(), kPlaying);

    // Full right for half a second at sensitivity 2: the aim turns 60 × 2 degrees a second.
    const double before = ViewYaw();
    pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    Step(30);
    pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    Step(120);  // the view eases onto the aim
    EXPECT_NEAR(ViewYaw() - before, 60.0, 1.0);

    const int ammo = Ammo();
    Pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(Ammo(), ammo - 1) << "the right trigger fires";
    const double fov = Get("Player/View", "fieldOfView", "Camera").get<double>();
    Pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    Step(30);
    EXPECT_LT(Get("Player/View", "fieldOfView", "Camera").get<double>(), fov) << "the left trigger zooms the scope in";

    Press(SDL_CONTROLLER_BUTTON_START);
    Step(30);
    EXPECT_EQ(State(), kPause);
    EXPECT_EQ(Get("Canvas/PausePanel", "active"), true);
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Card/ResumeButton") << "the focus moves onto the pause menu";
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(State(), kPlaying) << "A resumes";

    // Pulled out while aiming and holding the trigger: nothing stays held, play goes on.
    pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    pad_->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Step(1);
    pad_.reset();
    Step(1);
    EXPECT_EQ(gf::input::GetPadStick(gf::PadStick::Right), glm::vec2(0.0f));
    EXPECT_FALSE(gf::input::GetPadButton(gf::PadButton::RightTrigger));
    Step(240);  // the view eases onto the aim
    const double settled = ViewYaw();
    Step(60);
    EXPECT_NEAR(ViewYaw(), settled, 1e-2) << "the view stopped turning";
    EXPECT_EQ(State(), kPlaying) << "a pulled-out pad does not pause";
}

}  // namespace
}  // namespace glassfire
