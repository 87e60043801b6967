#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/player/AimRotation.h"
#include "game/player/ControlHand.h"
#include "game/player/FixedTouchField.h"
#include "game/player/MouseLooking.h"
#include "game/save/DataManager.h"
#include "tests/game/PlayerFixture.h"

namespace glassfire::test {
namespace {

constexpr float kSixtieth = 1.0f / 60.0f;

// Aiming at 60 frames per second with the slider's sensitivity of 2 (no save store).
class AimTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        StartPlayer();
        state->gameState(GAMESTATE::PLAYING);
    }
    // The touch event, then the frame that sees it.
    void Touch(int finger, gf::TouchPhase phase, glm::vec2 at, float dt = kSixtieth) {
        gf::input::InjectTouch(finger, phase, at);
        Frame(dt);
    }
    glm::vec3 viewForward() { return Find("Player/Eye").transform().forward(); }
};

TEST_F(AimTest, DragTurnsByTheGapThatHalvesEveryFrame) {
    ASSERT_FLOAT_EQ(looking().sensitivityX, 2.0f);
    Touch(0, gf::TouchPhase::Began, {100, 300});
    EXPECT_TRUE(looking().aiming());
    EXPECT_FLOAT_EQ(looking().aimedYaw(), 0.0f);

    Touch(0, gf::TouchPhase::Moved, {200, 300});  // 100 px in one frame of 1/60 s
    EXPECT_NEAR(looking().aimedYaw(), 100.0f * 2.0f / 60.0f, 1e-4f);
    EXPECT_EQ(looking().DeltaDrag, glm::vec2(100, 0));
    // Held still: the reference point closes half the gap each frame.
    for (float total : {3.3333f + 1.6667f, 5.0f + 0.8333f, 5.8333f + 0.4167f}) {
        Frame(kSixtieth);
        EXPECT_NEAR(looking().aimedYaw(), total, 1e-3f);
    }
    EXPECT_FLOAT_EQ(looking().aimedPitch(), 0.0f);

    // The view eases toward the aim: turned right, not yet all the way.
    const glm::vec3 f = viewForward();
    EXPECT_GT(f.x, 0.0f);
    EXPECT_LT(glm::degrees(std::atan2(f.x, f.z)), looking().aimedYaw());

    Touch(0, gf::TouchPhase::Ended, {200, 300});
    EXPECT_FALSE(looking().aiming());
}

// Zoomed in, the same drag turns by as much less as the view narrowed, so the world moves
// across the screen by the finger's distance at every field of view.
TEST_F(AimTest, UnderTheScopeADragTurnsByTheSameOnScreenDistance) {
    struct Zoom {
        float fieldOfView;  // the eye's camera starts at 60
        float scale;        // tan(fov / 2) / tan(30)
    };
    gf::Camera& eye = *Find("Player/Eye").GetComponent<gf::Camera>();
    for (const Zoom& z : {Zoom{60.0f, 1.0f}, Zoom{30.0f, 0.46410f}, Zoom{10.0f, 0.15154f}}) {
        eye.fieldOfView = z.fieldOfView;
        Touch(0, gf::TouchPhase::Began, {100, 300});
        const float before = looking().aimedYaw();
        Touch(0, gf::TouchPhase::Moved, {200, 300});  // 100 px in one frame of 1/60 s
        EXPECT_NEAR(looking().aimedYaw() - before, 100.0f * 2.0f / 60.0f * z.scale, 1e-4f) << z.fieldOfView;
        Touch(0, gf::TouchPhase::Ended, {200, 300});
    }
}

TEST_F(AimTest, DragUpTiltsUpAndPitchStopsAtTheLimits) {
    Touch(0, gf::TouchPhase::Began, {300, 100});
    Touch(0, gf::TouchPhase::Moved, {300, 500});  // up the screen: +400 px
    EXPECT_NEAR(looking().aimedPitch(), 400.0f * 2.0f / 60.0f, 1e-3f);
    EXPECT_GT(viewForward().y, 0.0f);

    // Long frames make big steps: 2 × 0.2 s per pixel.
    Touch(0, gf::TouchPhase::Moved, {300, 600}, 0.2f);
    EXPECT_FLOAT_EQ(looking().aimedPitch(), 60.0f);
    Touch(0, gf::TouchPhase::Moved, {300, 0}, 0.2f);
    EXPECT_FLOAT_EQ(looking().aimedPitch(), -60.0f);
    for (int i = 0; i < 300; ++i) Frame(kSixtieth);
    EXPECT_NEAR(glm::degrees(std::asin(viewForward().y)), -60.0f, 0.05f);
}

TEST_F(AimTest, TouchBegunOnTheSensitivitySliderNeverAims) {
    const glm::vec2 onSlider = Find("Canvas/Sensitivity").GetComponent<gf::RectTransform>()->ScreenCenter();
    ASSERT_TRUE(TouchMayAim(0, onSlider.x, float(kScreenWidth))) << "the slider lies on the aiming side";
    Touch(0, gf::TouchPhase::Began, onSlider);
    Touch(0, gf::TouchPhase::Moved, onSlider + glm::vec2(-150, -200));  // off the slider, still dragging
    EXPECT_FALSE(looking().aiming());
    EXPECT_FLOAT_EQ(looking().aimedYaw(), 0.0f);
    EXPECT_FLOAT_EQ(looking().aimedPitch(), 0.0f);
}

TEST_F(AimTest, TouchBegunOnTheFireSideNeverAims) {
    Touch(0, gf::TouchPhase::Began, {700, 300});  // right of 0.7 × 800 with right-hand controls
    Touch(0, gf::TouchPhase::Moved, {300, 300});  // slid into the aiming side
    Touch(0, gf::TouchPhase::Moved, {100, 300});
    EXPECT_FALSE(looking().aiming());
    EXPECT_FLOAT_EQ(looking().aimedYaw(), 0.0f);
}

TEST_F(AimTest, OnlyTheFirstFingerAimsUntilANewTouchBegins) {
    Touch(0, gf::TouchPhase::Began, {100, 300});
    Touch(1, gf::TouchPhase::Began, {300, 300});
    Touch(1, gf::TouchPhase::Moved, {400, 300});
    EXPECT_FLOAT_EQ(looking().aimedYaw(), 0.0f);

    Touch(0, gf::TouchPhase::Ended, {100, 300});
    Touch(1, gf::TouchPhase::Moved, {500, 300});  // still held, but it began while another aimed
    EXPECT_FLOAT_EQ(looking().aimedYaw(), 0.0f);

    Touch(2, gf::TouchPhase::Began, {200, 300});
    Touch(2, gf::TouchPhase::Moved, {230, 300});
    EXPECT_NEAR(looking().aimedYaw(), 30.0f * 2.0f / 60.0f, 1e-4f);
}

TEST_F(AimTest, ThePadsRightStickAimsWhileNoFingerDoes) {
    const struct {
        glm::vec2 stick;  // y up
        float yaw, pitch;   // aimed degrees after one frame of 1/60 s at sensitivity 2
    } cases[] = {
        {{1.0f, 0.0f}, 60.0f * 2.0f / 60.0f, 0.0f},
        {{0.0f, 1.0f}, 0.0f, 60.0f * 2.0f / 60.0f},                     // up tilts up
        {{-0.6f, 0.0f}, -0.5f * 0.5f * 60.0f * 2.0f / 60.0f, 0.0f},  // past the dead zone half way: a quarter of the speed
    };
    for (const auto& c : cases) {
        const float yaw = looking().aimedYaw(), pitch = looking().aimedPitch();
        gf::input::InjectPadStick(gf::PadStick::Right, c.stick);
        Frame(kSixtieth);
        EXPECT_NEAR(looking().aimedYaw() - yaw, c.yaw, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(looking().aimedPitch() - pitch, c.pitch, 1e-4f) << c.stick.x << "," << c.stick.y;
    }

    // A finger on the glass takes over; the stick waits until it lifts.
    gf::input::InjectPadStick(gf::PadStick::Right, {1.0f, 0.0f});
    Touch(0, gf::TouchPhase::Began, {100, 300});
    const float held = looking().aimedYaw();
    Frame(kSixtieth);
    EXPECT_FLOAT_EQ(looking().aimedYaw(), held);
    Touch(0, gf::TouchPhase::Ended, {100, 300});
    Frame(kSixtieth);
    EXPECT_GT(looking().aimedYaw(), held);

    state->gameState(GAMESTATE::PAUSE);
    const float paused = looking().aimedYaw();
    Frame(kSixtieth);
    EXPECT_LE(looking().aimedYaw(), paused) << "no aiming outside play";
    gf::input::InjectPadStick(gf::PadStick::Right, {0.0f, 0.0f});
}

TEST_F(AimTest, NothingMovesOutsidePlay) {
    const glm::quat before = Find("Player/Eye").transform().localRotation;
    for (GAMESTATE s : {GAMESTATE::OBJECTIVE, GAMESTATE::PAUSE, GAMESTATE::GAMEWIN}) {
        state->gameState(s);
        Touch(0, gf::TouchPhase::Began, {100, 300});
        Touch(0, gf::TouchPhase::Moved, {300, 100});
        Touch(0, gf::TouchPhase::Ended, {300, 100});
        EXPECT_FLOAT_EQ(looking().aimedYaw(), 0.0f) << GameStateName(s);
        EXPECT_EQ(Find("Player/Eye").transform().localRotation, before) << GameStateName(s);
    }
}

TEST_F(AimTest, PauseTakesBackTheLastDragStep) {
    Touch(0, gf::TouchPhase::Began, {100, 300});
    Touch(0, gf::TouchPhase::Moved, {160, 300});
    const float firstStep = looking().aimedYaw();
    Touch(0, gf::TouchPhase::Moved, {220, 300});
    ASSERT_GT(looking().aimedYaw(), firstStep);

    state->gameState(GAMESTATE::PAUSE);
    Frame(PlayerTest::kFrame);  // one physics tick
    EXPECT_FLOAT_EQ(looking().aimedYaw(), firstStep);
    EXPECT_FALSE(looking().aiming());
    EXPECT_EQ(looking().DeltaDrag, glm::vec2(0.0f));

    // Back in play the view settles on the earlier aim.
    Touch(0, gf::TouchPhase::Ended, {220, 300});
    state->gameState(GAMESTATE::PLAYING);
    for (int i = 0; i < 300; ++i) Frame(kSixtieth);
    const glm::vec3 f = viewForward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), firstStep, 1e-2f);
}

TEST_F(PlayerTest, SliderSetsBothFactorsAndTheSavedSensitivity) {
    StartStore([](AllLevelInfo& r) { r.sensitivity = 3.5f; });
    StartPlayer();
    gf::Slider& slider = *Find("Canvas/Sensitivity").GetComponent<gf::Slider>();
    EXPECT_FLOAT_EQ(slider.value(), 3.5f);
    EXPECT_FLOAT_EQ(looking().sensitivityX, 3.5f);

    slider.SetValue(6.0f);  // as the player drags it; the scene binds the change
    EXPECT_FLOAT_EQ(looking().sensitivityX, 6.0f);
    EXPECT_FLOAT_EQ(looking().sensitivityY, 6.0f);
    EXPECT_FLOAT_EQ(DataManager::instance->BigData.sensitivity, 6.0f);
}

TEST_F(PlayerTest, TouchFieldReportsTheMovementOfItsPointerWhileHeld) {
    gf::log::Capture log;
    AddScene(R"({"objects": [{"name": "Pad", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "Image"}, {"type": "FixedTouchField"}]}]})");
    Frame();
    EXPECT_TRUE(log.Contains("I'm here Pad"));
    const FixedTouchField& pad = *Find("Pad").GetComponent<FixedTouchField>();

    struct Step {
        gf::TouchPhase phase;
        glm::vec2 at;
        glm::vec2 dist;
        bool pressed;
    };
    for (const Step& s : {Step{gf::TouchPhase::Began, {400, 300}, {0, 0}, true},
                          Step{gf::TouchPhase::Moved, {430, 320}, {30, 20}, true},
                          Step{gf::TouchPhase::Stationary, {430, 320}, {0, 0}, true},
                          Step{gf::TouchPhase::Moved, {420, 300}, {-10, -20}, true},
                          Step{gf::TouchPhase::Ended, {420, 300}, {0, 0}, false}}) {
        if (s.phase != gf::TouchPhase::Stationary) gf::input::InjectTouch(0, s.phase, s.at);
        Frame();
        EXPECT_EQ(pad.Pressed, s.pressed) << s.at.x;
        EXPECT_EQ(pad.TouchDist, s.dist) << s.at.x;
    }
}

TEST(ControlHand, AimingSideOfTheScreen) {
    struct Case {
        int controlType;
        float x;
        bool aims;
    };
    for (const Case& c : std::vector<Case>{{0, 0, true}, {0, 559, true}, {0, 560, false}, {0, 799, false},
                                           {1, 240, false}, {1, 241, true}, {1, 799, true}, {3, 100, false}})
        EXPECT_EQ(TouchMayAim(c.controlType, c.x, 800.0f), c.aims) << c.controlType << " at " << c.x;
}

TEST(AimRotation, AnglesFoldOnceThenClamp) {
    EXPECT_FLOAT_EQ(ClampAngle(-370.0f, -360.0f, 360.0f), -10.0f);
    EXPECT_FLOAT_EQ(ClampAngle(370.0f, -360.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(ClampAngle(75.0f, -60.0f, 60.0f), 60.0f);
    EXPECT_FLOAT_EQ(ClampAngle(-75.0f, -60.0f, 60.0f), -60.0f);
    EXPECT_FLOAT_EQ(ClampAngle(10.0f, 30.0f, 20.0f), 20.0f);  // limits the wrong way round: no crash
}

TEST(AimRotation, YawTurnsRightPitchTiltsUpAfterTheStartingRotation) {
    const glm::vec3 ahead(0, 0, 1);
    EXPECT_NEAR(glm::distance(AimedRotation(glm::quat(1, 0, 0, 0), 90, 0) * ahead, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(AimedRotation(glm::quat(1, 0, 0, 0), 0, 90) * ahead, glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    // Pitch turns about the yawed left axis: up stays up after a turn.
    const glm::vec3 turnedUp = AimedRotation(glm::quat(1, 0, 0, 0), 90, 45) * ahead;
    EXPECT_NEAR(glm::distance(turnedUp, glm::normalize(glm::vec3(1, 1, 0))), 0.0f, 1e-5f);
    // Relative to the view's own starting rotation (here facing -x).
    const glm::quat facingLeft = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::distance(AimedRotation(facingLeft, 90, 0) * ahead, ahead), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace glassfire::test
