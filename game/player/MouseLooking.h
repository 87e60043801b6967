#pragma once
// Touch aiming on the object that carries the player's view: a drag on the aiming side of
// the screen turns it (horizontal: yaw, vertical: pitch), scaled by the sensitivity of
// the in-level slider. One finger aims at a time; the reference point trails the finger,
// halving the gap each frame, so a held finger keeps turning a little by halves. The view
// eases toward the aimed rotation (frame time × 3 of the way each frame). Under the scope
// a drag turns less, by how much the view's camera narrowed since the first frame, so the
// world moves across the screen by the same distance as the finger does without it.
//
// A touch that begins on a user-interface element (the sensitivity slider, a button) never
// aims, wherever it slides to. While no finger aims, a pad's right stick does, through the
// same step as a drag: its speed follows the sensitivity and the scope the same way.
//
// Frame tick: aims only while PLAYING. Physics tick: in PAUSE, PREGAMEOVER and GAMEOVER the
// last drag step is taken back, so the view settles on the aim before it when play goes on.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Slider;
struct Touch;
}  // namespace gf

namespace glassfire {

class GameState;

class MouseLooking : public gf::Component {
public:
    float sensitivityX = 1.0f;  // yaw degrees per pixel of drag per second of frame time
    float sensitivityY = 1.0f;  // pitch factor; follows sensitivityX every frame
    float minimumX = -360.0f;   // yaw limits, degrees
    float maximumX = 360.0f;
    float minimumY = -60.0f;    // pitch limits, degrees
    float maximumY = 60.0f;
    GameState* stateData = nullptr;
    gf::Ref<gf::Slider> senSlider;  // the in-level sensitivity slider
    glm::vec2 DeltaDrag{0.0f};      // pixels the finger moved in the last drag step

    // Bound to the slider's value change (the slider passes itself): both factors take its
    // value, and so does the saved sensitivity (written with the next save).
    void OnSesitivityChange(gf::Slider* slider);
    // A pitch kick in degrees that loses a twentieth of its size every aiming frame.
    void Stun(float val);

    // The aimed yaw and pitch, degrees.
    float aimedYaw() const { return rotationX; }
    float aimedPitch() const { return rotationY; }
    bool aiming() const { return drag; }

    static void Reflect(gf::TypeBuilder<MouseLooking>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    bool Playing() const;
    void FollowTouch(const gf::Touch& touch, std::int32_t controlType);
    void DragStep(const glm::vec2& position);
    // A pad's right stick aims while no finger does, as a drag held ahead of its reference.
    void FollowStick();
    // One aiming step by a drag of these pixels (origin top-left), scaled by the sensitivity.
    void Turn(const glm::vec2& drag);
    // tan(half the field of view now) / tan(half of it on the first frame); 1 without a camera.
    float ZoomScale() const;
    // Whether a user-interface element catches pointers at this pixel (bottom-left origin).
    bool StartsOnInterface(const glm::vec2& pixel);

    float rotationX = 0.0f;  // aimed yaw and pitch, degrees
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;  // yaw and pitch at the end of the previous frame
    float rotationYtemp = 0.0f;
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation on the first frame
    float stunY = 0.0f;
    glm::vec2 controllerPositionTemp{0.0f};  // smoothed previous finger position, origin top-left
    glm::vec2 controllerPositionNext{0.0f};  // current finger position, origin top-left
    glm::vec2 lastPlayerpos{0.0f};           // finger at the last drag step, origin bottom-left
    float lastrotationX = 0.0f;              // yaw and pitch before the last drag step
    float lastrotationY = 0.0f;
    bool drag = false;
    std::int32_t fingerId = -1;  // touch id of the aiming finger; -1 = none
    bool reportedNoStore_ = false;
    float unzoomedFieldOfView_ = 0.0f;  // degrees; 0 when the object has no camera
};

}  // namespace glassfire
