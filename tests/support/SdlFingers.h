#pragma once
// Real SDL finger events, as a phone delivers them, for tests that run the engine's event
// pump: SDL video on the dummy driver (no window, so the pump measures the screen) and
// finger events pushed in normalised coordinates.
#include <SDL.h>

#include <cstdlib>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"

namespace gf::test {

// Starts SDL video for the pump while it lives, with an empty event queue.
class SdlFingerEvents {
public:
    SdlFingerEvents() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        EXPECT_TRUE(started_) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~SdlFingerEvents() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlFingerEvents(const SdlFingerEvents&) = delete;
    SdlFingerEvents& operator=(const SdlFingerEvents&) = delete;

    // `at` in screen pixels counted up from the bottom-left, as the game counts them.
    static void Push(Uint32 type, SDL_FingerID id, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / float(screen::Width());
        e.tfinger.y = 1.0f - at.y / float(screen::Height());
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

private:
    bool started_ = false;
};

}  // namespace gf::test
