/*
 * Maps pad button names and SDL's button codes to indexes that can be cast straight to PadButton,
 * so the rows must keep the enum's order. Both lookups scan the table and return -1 when nothing
 * matches.
 */
#include "engine/input/internal/PadButtons.h"

#include <array>

#include "engine/input/Input.h"

namespace gf::input {
namespace {

struct PadEntry {
    const char* name;
    SDL_GameControllerButton sdl;  // SDL_CONTROLLER_BUTTON_INVALID for the triggers, which are axes
};

// In the order of PadButton.
constexpr std::array<PadEntry, kPadButtonCount> kPad = {{
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"lefttrigger", SDL_CONTROLLER_BUTTON_INVALID},
    {"righttrigger", SDL_CONTROLLER_BUTTON_INVALID},
    {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
}};

// Stops the build if the enum's last value and kPadButtonCount drift apart; the order of the rows
// themselves has to be kept by hand.
static_assert(int(PadButton::DpadRight) == kPadButtonCount - 1, "the table follows PadButton");

}  // namespace

int PadButtonIndex(std::string_view name) {
    for (int i = 0; i < kPadButtonCount; ++i)
        if (name == kPad[std::size_t(i)].name) return i;
    return -1;
}

int PadButtonFromSdl(SDL_GameControllerButton button) {
    // Without this test an invalid code would match the first trigger's row and come back as 8,
    // the left trigger.
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return -1;
    for (int i = 0; i < kPadButtonCount; ++i)
        if (kPad[std::size_t(i)].sdl == button) return i;
    return -1;
}

const char* PadButtonNameList() {
    return "a, b, x, y, back, start, leftshoulder, rightshoulder, lefttrigger, righttrigger, dpup, dpdown, dpleft, dpright";
}

}  // namespace gf::input
