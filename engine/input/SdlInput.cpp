/*
 * Turns SDL's events into the queued events of InputState, with positions in pixels from the
 * bottom-left. Poll drains SDL, then the pushed events, and hands them to Deliver, which runs the
 * hooks, handles quit and calls Translate. The left mouse button acts as touch 0, while fingers
 * get small ids kept in fingers_. Touches and keys do not change here: that waits until the queue
 * is applied.
 */
#include "engine/input/internal/SdlInput.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/internal/EventHooks.h"
#include "engine/input/internal/WindowPoints.h"
#include "engine/scene/World.h"

namespace gf::input {
namespace {

WindowSizes SizesOf(Uint32 windowId) {
    WindowSizes s;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        s.points = glm::vec2(float(w), float(h));
        SDL_GetWindowSizeInPixels(window, &w, &h);
        s.pixels = glm::vec2(float(w), float(h));
    }
    // A size of zero would make PixelsFromPoints divide by zero; taking the screen's size for both
    // gives a scale of 1.
    if (s.points.x <= 0.0f || s.points.y <= 0.0f || s.pixels.x <= 0.0f || s.pixels.y <= 0.0f) {
        s.pixels = glm::vec2(float(screen::Width()), float(screen::Height()));
        s.points = s.pixels;
    }
    return s;
}

glm::vec2 FromWindowPoints(Uint32 windowId, int x, int y) {
    return PixelsFromPoints(SizesOf(windowId), glm::vec2(float(x), float(y)));
}

bool IsFocusOrMinimise(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
    }
}

}  // namespace

// SDL counts y down from the top, the game up from the bottom. In a window of 800x600 points and
// 1600x1200 pixels, point (100, 50) is scaled by 2 to (200, 100) and becomes (200, 1100).
glm::vec2 PixelsFromPoints(const WindowSizes& sizes, glm::vec2 point) {
    const glm::vec2 scale = sizes.pixels / sizes.points;
    return glm::vec2(point.x * scale.x, sizes.pixels.y - point.y * scale.y);
}

// Finger positions come as fractions of the window, so only the pixel size matters: (0.25, 0.25)
// of 1600x1200 is (400, 900).
glm::vec2 PixelsFromFinger(const WindowSizes& sizes, glm::vec2 fraction) {
    return glm::vec2(fraction.x * sizes.pixels.x, (1.0f - fraction.y) * sizes.pixels.y);
}

void SdlInput::Poll(World& world, InputState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!desktopFocusIgnored_ || !IsFocusOrMinimise(event)) Deliver(world, event, state);
    std::vector<SDL_Event> pushed;
    // Taking the list first means an event pushed by a hook during delivery waits for the next
    // Poll and cannot disturb the loop.
    pushed.swap(pushed_);
    for (const SDL_Event& e : pushed) Deliver(world, e, state);
}

void SdlInput::Deliver(World& world, const SDL_Event& event, InputState& state) {
    RunEventHooks(event);
    if (event.type == SDL_QUIT) world.RequestQuit();
    Translate(event, state);
}

void SdlInput::Translate(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;  // fingers come on their own
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Skips an up with no down, such as the release of a drag that losing focus has
            // already cancelled.
            if (down == mouseHeld_) return;
            mouseHeld_ = down;
            state.Queue(InputEvent::TouchEvent(0, down ? TouchPhase::Began : TouchPhase::Ended,
                                               FromWindowPoints(b.windowID, b.x, b.y)));
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 at = FromWindowPoints(m.windowID, m.x, m.y);
            state.Queue(mouseHeld_ ? InputEvent::TouchEvent(0, TouchPhase::Moved, at) : InputEvent::PointerEvent(at));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event.tfinger, state);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return;
            const int key = KeyIndexFromSdl(event.key.keysym.sym);
            if (key >= 0) state.Queue(InputEvent::KeyEvent(key, event.type == SDL_KEYDOWN));
            return;
        }
        case SDL_WINDOWEVENT:
            // Keys and buttons released while another window has focus never reach us.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Forgetting the mouse and fingers makes their later up events go unheeded, as
                // ReleaseAll cancels those touches.
                mouseHeld_ = false;
                fingers_.clear();
                state.Queue(InputEvent::ReleaseAllEvent());
            }
            return;
        default:
            pads_.Translate(event, state);
            return;
    }
}

void SdlInput::OnFinger(const SDL_TouchFingerEvent& finger, InputState& state) {
    const glm::vec2 at = PixelsFromFinger(SizesOf(finger.windowID), glm::vec2(finger.x, finger.y));
    if (finger.type == SDL_FINGERDOWN) {
        state.Queue(InputEvent::TouchEvent(FingerSlot(finger.fingerId, state, true), TouchPhase::Began, at));
        return;
    }
    const int id = FingerSlot(finger.fingerId, state, false);
    if (id < 0) return;  // went down before we started listening
    if (finger.type == SDL_FINGERMOTION) {
        state.Queue(InputEvent::TouchEvent(id, TouchPhase::Moved, at));
        return;
    }
    state.Queue(InputEvent::TouchEvent(id, TouchPhase::Ended, at));
    // FingerSlot found the finger, so find_if cannot return end here, which erase would not
    // accept.
    fingers_.erase(std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == finger.fingerId; }));
}

int SdlInput::FingerSlot(SDL_FingerID id, const InputState& state, bool create) {
    for (const auto& [sdlId, touchId] : fingers_)
        if (sdlId == id) return touchId;
    if (!create) return -1;
    // Like a phone: the smallest id that no held touch uses.
    int touchId = 0;
    auto used = [&](int candidate) {
        if (candidate == 0 && mouseHeld_) return true;
        for (const auto& f : fingers_)
            if (f.second == candidate) return true;
        // Also covers ids whose events are still queued: if the finger on 0 lifts and another
        // lands in the same Poll, the Ended for 0 is waiting, so the new one gets 1 if that is
        // free.
        return state.FingerIdInUse(candidate);
    };
    while (used(touchId)) ++touchId;
    fingers_.emplace_back(id, touchId);
    return touchId;
}

}  // namespace gf::input
