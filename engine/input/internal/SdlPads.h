#pragma once
// Game controllers from SDL: opened when SDL reports them added (those plugged in at the
// start included), closed when removed. Their buttons and sticks go into the state's queue
// as one pad: a button is down while any pad holds it, a stick follows the pad that moved it
// last. A pad that is pulled out lets go of what it held, so nothing stays pressed or turning.
#include <SDL.h>

#include <array>
#include <bitset>
#include <vector>

#include "engine/input/internal/InputState.h"

namespace gf::input {

class SdlPads {
public:
    SdlPads() = default;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads();

    // Starts SDL's game controllers (windowed runs); until then no pad is seen.
    void Open();
    // Takes the game-controller events; false for every other event.
    bool Translate(const SDL_Event& event, InputState& state);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::bitset<kPadButtonCount> held;
        std::array<glm::vec2, 2> sticks{};  // by PadStick, -1..1, y up
    };

    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id, InputState& state);
    void SetButton(Pad& pad, int button, bool down, InputState& state);
    void SetAxis(Pad& pad, Uint8 axis, Sint16 value, InputState& state);
    Pad* Find(SDL_JoystickID id);

    std::vector<Pad> pads_;
    bool opened_ = false;
};

}  // namespace gf::input
