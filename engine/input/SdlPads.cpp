/*
 * Merges every open SDL controller into one pad for the input queue. Translate is the way in:
 * device events grow or shrink the list of pads, while button and axis events find their pad by
 * its instance id and go on to SetButton or SetAxis. Each pad remembers what it holds, so a button
 * event is queued only when the merged state changes. Open must have succeeded before SDL reports
 * any pad here.
 */
#include "engine/input/internal/SdlPads.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace gf::input {
namespace {

// A trigger goes down past half way and up again below a third, so a finger resting near
// the middle does not fire again and again.
constexpr float kTriggerDown = 0.5f;
constexpr float kTriggerUp = 0.35f;

// Sint16 reaches -32768, which would give slightly less than -1, so the low end is clamped.
float AxisValue(Sint16 value) { return std::max(-1.0f, float(value) / 32767.0f); }

const char* NameOf(SDL_GameController* controller) {
    const char* name = SDL_GameControllerName(controller);
    return name ? name : "unnamed pad";
}

}  // namespace

// Controllers are closed while the subsystem is still up, because quitting it would invalidate
// their handles. The quit pairs with one successful Open.
SdlPads::~SdlPads() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPads::Open() {
    if (opened_) return;
    // A failure leaves opened_ false, so a later call tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::Warn("input: no gamepads ({}); the keyboard and the mouse still play", SDL_GetError());
        return;
    }
    opened_ = true;
}

bool SdlPads::Translate(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        // For an added device `which` is a device index; in the other events it is the instance id
        // that Find expects.
        case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which, state); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = Find(event.cbutton.which)) {
                const int button = PadButtonFromSdl(SDL_GameControllerButton(event.cbutton.button));
                // A button the game does not read gives -1 and is dropped, yet the event still
                // counts as taken.
                if (button >= 0) SetButton(*pad, button, event.type == SDL_CONTROLLERBUTTONDOWN, state);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = Find(event.caxis.which)) SetAxis(*pad, event.caxis.axis, event.caxis.value, state);
            return true;
        default: return false;
    }
}

void SdlPads::Add(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log::Warn("input: a gamepad was plugged in but cannot be opened: {}", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {  // reported twice (at the start and by the plug event): SDL counts opens
        SDL_GameControllerClose(controller);
        return;
    }
    pads_.push_back(Pad{controller, id, {}, {}});
    log::Info("input: gamepad connected: {}", NameOf(controller));
}

void SdlPads::Remove(SDL_JoystickID id, InputState& state) {
    Pad* pad = Find(id);
    if (!pad) return;
    // Going through SetButton keeps a button down if another pad still holds it.
    for (int button = 0; button < kPadButtonCount; ++button)
        if (pad->held[std::size_t(button)]) SetButton(*pad, button, false, state);
    for (int stick = 0; stick < 2; ++stick)
        if (pad->sticks[std::size_t(stick)] != glm::vec2(0.0f)) state.Queue(InputEvent::StickEvent(stick, glm::vec2(0.0f)));
    log::Info("input: gamepad removed: {}", NameOf(pad->controller));
    SDL_GameControllerClose(pad->controller);
    // Erasing shifts the later pads and leaves `pad` stale, so this comes last.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
}

void SdlPads::SetButton(Pad& pad, int button, bool down, InputState& state) {
    // A trigger sends many values while it is held; the repeats stop here.
    if (pad.held[std::size_t(button)] == down) return;
    pad.held[std::size_t(button)] = down;
    for (const Pad& other : pads_)
        if (&other != &pad && other.held[std::size_t(button)]) return;  // still held there
    state.Queue(InputEvent::KeyEvent(PadButtonSlot(button), down));
}

void SdlPads::SetAxis(Pad& pad, Uint8 axis, Sint16 value, InputState& state) {
    const float v = AxisValue(value);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const int button = int(axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? PadButton::LeftTrigger : PadButton::RightTrigger);
        // For example 20000 (0.61) presses, 13000 (0.40) changes nothing and 10000 (0.31)
        // releases.
        if (v > kTriggerDown) SetButton(pad, button, true, state);
        else if (v < kTriggerUp) SetButton(pad, button, false, state);
        return;
    }
    const int stick = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY ? 0 : 1;
    glm::vec2& at = pad.sticks[std::size_t(stick)];
    // SDL's y grows downwards.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_RIGHTX) at.x = v;
    else at.y = -v;
    // SDL reports one axis at a time, so the other coordinate comes from the pad's last known
    // position.
    state.Queue(InputEvent::StickEvent(stick, at));
}

// The pointer is good only until pads_ next grows or shrinks.
SdlPads::Pad* SdlPads::Find(SDL_JoystickID id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

}  // namespace gf::input
