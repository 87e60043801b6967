#pragma once
// Turns SDL's events into input events: the left mouse button is touch 0, real fingers
// get the smallest free touch ids, keys go by the names of Input.h. Positions become
// drawable pixels from the bottom-left.
#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/input/internal/InputState.h"

namespace gf {
class World;
}

namespace gf::input {

class SdlInput {
public:
    // Drains SDL's queue: each event goes to the hooks, then into the state's queue.
    // The window's close request asks the world to quit.
    void Poll(World& world, InputState& state);

private:
    void Translate(const SDL_Event& event, InputState& state);
    void OnFinger(const SDL_TouchFingerEvent& finger, InputState& state);
    int FingerSlot(SDL_FingerID id, const InputState& state, bool create);

    bool mouseHeld_ = false;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;  // SDL finger → touch id
};

}  // namespace gf::input
