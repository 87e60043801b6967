#include "game/player/MouseLooking.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/player/AimRotation.h"
#include "game/player/ControlHand.h"
#include "game/save/DataManager.h"
#include "game/state/GameState.h"

namespace glassfire {
namespace {

constexpr float kSensitivityWithoutStore = 2.0f;
constexpr float kStunDecay = 20.0f;   // the kick loses 1/kStunDecay of its size per frame
constexpr float kEaseRate = 3.0f;     // share of the way to the aim per second of frame time
// A pad's right stick held fully over turns as a drag held this many pixels ahead of its
// reference point: 60 × sensitivity degrees a second.
constexpr float kStickDragPixels = 60.0f;

}  // namespace

void MouseLooking::Reflect(gf::TypeBuilder<MouseLooking>& t) {
    t.Field("sensitivityX", &MouseLooking::sensitivityX)
        .Field("sensitivityY", &MouseLooking::sensitivityY)
        .Field("minimumX", &MouseLooking::minimumX)
        .Field("maximumX", &MouseLooking::maximumX)
        .Field("minimumY", &MouseLooking::minimumY)
        .Field("maximumY", &MouseLooking::maximumY)
        .Field("stateData", &MouseLooking::stateData)
        .Field("senSlider", &MouseLooking::senSlider)
        .Field("DeltaDrag", &MouseLooking::DeltaDrag)
        .Op("OnSesitivityChange", &MouseLooking::OnSesitivityChange)
        .Op("Stun", &MouseLooking::Stun);
}

void MouseLooking::OnStart() {
    if (!stateData) gf::log::Error("{}: MouseLooking has no current-state asset (stateData); it never aims", gameObject().path());
    originalRotation = transform().localRotation;
    if (const gf::Camera* camera = GetComponent<gf::Camera>()) unzoomedFieldOfView_ = camera->fieldOfView;
    const float saved = DataManager::instance ? DataManager::instance->BigData.sensitivity : kSensitivityWithoutStore;
    float sensitivity = saved;
    if (senSlider) {
        senSlider->SetValue(saved);
        sensitivity = senSlider->value();  // the slider's range has the last word
    } else {
        gf::log::Error("{}: MouseLooking has no sensitivity slider (senSlider); aiming uses {}", gameObject().path(), saved);
    }
    sensitivityX = sensitivityY = sensitivity;
}

void MouseLooking::OnSesitivityChange(gf::Slider* slider) {
    if (!slider) {
        gf::log::Error("{}: OnSesitivityChange needs the slider as its argument; sensitivity unchanged", gameObject().path());
        return;
    }
    sensitivityX = sensitivityY = slider->value();
    if (DataManager::instance) DataManager::instance->BigData.sensitivity = slider->value();
}

void MouseLooking::Stun(float val) { stunY = val; }

bool MouseLooking::Playing() const { return stateData && stateData->gameState() == GAMESTATE::PLAYING; }

void MouseLooking::OnUpdate() {
    if (!Playing()) return;
    stunY += (0.0f - stunY) / kStunDecay;
    sensitivityY = sensitivityX;

    if (!DataManager::instance && !reportedNoStore_) {
        gf::log::Warn("{}: no save store; touch aiming assumes the right-hand controls", gameObject().path());
        reportedNoStore_ = true;
    }
    const std::int32_t controlType = SavedControlType();
    for (const gf::Touch& touch : gf::input::Touches()) FollowTouch(touch, controlType);
    if (!drag) FollowStick();

    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);

    const glm::quat aimed = AimedRotation(originalRotation, rotationX, rotationY + stunY);
    const float t = std::min(world().time().deltaTime * kEaseRate, 1.0f);
    transform().localRotation = glm::slerp(transform().localRotation, aimed, t);

    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
}

void MouseLooking::FollowTouch(const gf::Touch& touch, std::int32_t controlType) {
    const float x = touch.position.x;
    if (TouchMayAim(controlType, x, float(gf::screen::Width()))) {
        const glm::vec2 fromTop(x, float(gf::screen::Height()) - touch.position.y);
        if (touch.phase == gf::TouchPhase::Began && !drag) {
            // A slider, a button or a panel under the finger takes the whole drag.
            if (StartsOnInterface(touch.position)) return;
            drag = true;
            controllerPositionTemp = controllerPositionNext = fromTop;
            fingerId = touch.fingerId;
        } else if (touch.fingerId == fingerId) {
            controllerPositionNext = fromTop;
            lastPlayerpos = touch.position;
            DragStep(fromTop);
        }
    }
    // Lifting the aiming finger anywhere ends the drag; a cancelled touch does not.
    if (touch.phase == gf::TouchPhase::Ended && touch.fingerId == fingerId) {
        drag = false;
        fingerId = -1;
    }
}

bool MouseLooking::StartsOnInterface(const glm::vec2& pixel) {
    gf::EventSystem* events = gf::EventSystem::Of(world());
    return events && events->Raycast(world(), pixel);
}

float MouseLooking::ZoomScale() const {
    const gf::Camera* camera = GetComponent<gf::Camera>();
    if (!camera || unzoomedFieldOfView_ <= 0.0f) return 1.0f;
    return std::tan(glm::radians(camera->fieldOfView) * 0.5f) / std::tan(glm::radians(unzoomedFieldOfView_) * 0.5f);
}

void MouseLooking::DragStep(const glm::vec2& position) {
    Turn(position - controllerPositionTemp);
    // The reference trails the finger, halving the gap each step.
    controllerPositionTemp = (controllerPositionTemp + position) * 0.5f;
}

void MouseLooking::FollowStick() {
    const glm::vec2 stick = gf::input::GetPadStick(gf::PadStick::Right);
    if (stick == glm::vec2(0.0f)) return;
    // The square of the deflection sets the speed, so a small push aims finely. Up on the
    // stick is up on the screen, where the drag's y grows downwards.
    Turn(glm::vec2(stick.x, -stick.y) * glm::length(stick) * kStickDragPixels);
}

void MouseLooking::Turn(const glm::vec2& drag) {
    const float step = world().time().deltaTime * ZoomScale();
    DeltaDrag = drag;
    rotationX = rotationXtemp + DeltaDrag.x * sensitivityX * step;
    lastrotationX = rotationXtemp;
    rotationY = rotationYtemp - DeltaDrag.y * sensitivityY * step;
    lastrotationY = rotationYtemp;
}

void MouseLooking::OnFixedUpdate() {
    if (!stateData) return;
    const GAMESTATE state = stateData->gameState();
    if (state != GAMESTATE::PAUSE && state != GAMESTATE::PREGAMEOVER && state != GAMESTATE::GAMEOVER) return;
    drag = false;
    if (gf::input::TouchCount() == 0) fingerId = -1;
    DeltaDrag = glm::vec2(0.0f);
    // Bottom-left origin, unlike the top-left value it replaces: the first drag step after
    // the pause measures from there.
    controllerPositionTemp = lastPlayerpos;
    rotationX = lastrotationX;
    rotationY = lastrotationY;
}

}  // namespace glassfire
