#pragma once
// A game controller that exists only in SDL (its virtual joystick driver), for tests of the
// pad: plugged in on construction, pulled out on Unplug or destruction. Values take effect
// when the game next polls SDL's events.
#include <SDL.h>

#include <gtest/gtest.h>

namespace gf::test {

class VirtualPad {
public:
    VirtualPad() {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() {
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Button(SDL_GameControllerButton button, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    // -1..1 (triggers 0..1), as SDL reports it: y grows downwards.
    void Axis(SDL_GameControllerAxis axis, float value) {
        // The mapping spreads a trigger's 0..1 over the whole joystick axis.
        const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const float raw = trigger ? value * 2.0f - 1.0f : value;
        if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(raw * 32767.0f));
    }
    void Unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace gf::test
