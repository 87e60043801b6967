#pragma once
// Turns SDL's events into input events: the left mouse button is touch 0, real fingers
// get the smallest free touch ids, keys go by the names of Input.h. Positions become
// drawable pixels from the bottom-left.
#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/input/internal/InputState.h"
#include "engine/input/internal/SdlPads.h"

namespace gf {
class World;
}

namespace gf::input {

class SdlInput {
public:
    // Drains SDL's queue: each event goes to the hooks, then into the state's queue.
    // The window's close request asks the world to quit.
    void Poll(World& world, InputState& state);

    // A driven run repeats exactly only if the desktop cannot pause it: with this on, the
    // desktop's focus and minimise changes (say, a second test's window opening on the same
    // display) are dropped, and only Push's window events take that path.
    void IgnoreDesktopFocus() { desktopFocusIgnored_ = true; }
    // Delivered at the next Poll exactly as if SDL had sent it.
    void Push(const SDL_Event& event) { pushed_.push_back(event); }
    SdlPads& pads() { return pads_; }

private:
    void Deliver(World& world, const SDL_Event& event, InputState& state);
    void Translate(const SDL_Event& event, InputState& state);
    void OnFinger(const SDL_TouchFingerEvent& finger, InputState& state);
    int FingerSlot(SDL_FingerID id, const InputState& state, bool create);

    bool desktopFocusIgnored_ = false;
    std::vector<SDL_Event> pushed_;
    bool mouseHeld_ = false;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;  // SDL finger → touch id
    SdlPads pads_;
};

}  // namespace gf::input
