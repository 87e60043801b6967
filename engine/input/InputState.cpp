/*
 * Keeps the touches, keys, sticks and pointer that one frame shows, and feeds them from a queue of
 * events. BeginFrame ages the last frame's state, then applies events in order until one returns
 * false; that event and those behind it stay queued for the next frame. Pad buttons share the key
 * slots. touches_ and touchFrames_ run in parallel, so the two must grow, shrink and move
 * together.
 */
#include "engine/input/internal/InputState.h"

#include "engine/core/Log.h"

namespace gf::input {

InputEvent InputEvent::TouchEvent(int fingerId, TouchPhase phase, glm::vec2 position) {
    InputEvent e;
    e.kind = Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    return e;
}

InputEvent InputEvent::KeyEvent(int key, bool down) {
    InputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    e.down = down;
    return e;
}

InputEvent InputEvent::PointerEvent(glm::vec2 position) {
    InputEvent e;
    e.kind = Kind::Pointer;
    e.position = position;
    return e;
}

InputEvent InputEvent::StickEvent(int stick, glm::vec2 position) {
    InputEvent e;
    e.kind = Kind::Stick;
    e.stick = stick;
    e.position = position;
    return e;
}

InputEvent InputEvent::ReleaseAllEvent() {
    InputEvent e;
    e.kind = Kind::ReleaseAll;
    return e;
}

InputState& State() {
    static InputState state;
    return state;
}

void InputState::Reset() {
    queue_.clear();
    touches_.clear();
    touchFrames_.clear();
    keys_ = {};
    sticks_ = {};
    mousePosition_ = glm::vec2(0.0f);
    keysCaptured_ = false;
}

// A key's down and up arriving together show how this works: the down is applied and sets pressed,
// the up is refused and waits, and the next call clears pressed before it applies the up.
void InputState::BeginFrame() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const TouchPhase phase = touches_[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) continue;
        // Compacts in place: out is never ahead of i, so no touch is overwritten before it is
        // read, and the order is kept.
        touches_[out] = touches_[i];
        touches_[out].phase = TouchPhase::Stationary;
        touches_[out].deltaPosition = glm::vec2(0.0f);
        touchFrames_[out] = TouchFrame{touches_[i].position, false, false};
        ++out;
    }
    touches_.resize(out);
    touchFrames_.resize(out);
    // Clearing the edges before the queue runs is what makes each last one frame, and lets a
    // deferred key event through.
    for (KeyState& k : keys_) k.pressed = k.released = false;

    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

bool InputState::FingerIdInUse(int fingerId) const {
    if (FindTouch(fingerId) >= 0) return true;
    // A finger whose Began is still queued has no entry in touches_ yet, but its id is taken.
    for (const InputEvent& e : queue_)
        if (e.kind == InputEvent::Kind::Touch && e.fingerId == fingerId) return true;
    return false;
}

int InputState::FindTouch(int fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return int(i);
    return -1;
}

// True means the event is used up, even if it was ignored; false stops the queue until the next
// frame.
bool InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Touch: return ApplyTouch(event);
        case InputEvent::Kind::Key: return ApplyKey(event);
        case InputEvent::Kind::Pointer: mousePosition_ = event.position; return true;
        case InputEvent::Kind::Stick: sticks_[std::size_t(event.stick)] = event.position; return true;
        case InputEvent::Kind::ReleaseAll: return ApplyReleaseAll();
    }
    return true;
}

bool InputState::ApplyTouch(const InputEvent& event) {
    const int index = FindTouch(event.fingerId);
    const bool ends = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
    if (event.fingerId == 0) mousePosition_ = event.position;

    if (event.phase == TouchPhase::Began) {
        if (index < 0) {
            touches_.push_back(Touch{event.fingerId, TouchPhase::Began, event.position, glm::vec2(0.0f)});
            touchFrames_.push_back(TouchFrame{event.position, true, false});
            return true;
        }
        TouchFrame& frame = touchFrames_[std::size_t(index)];
        if (frame.ended) return false;  // lifted and pressed again: the new press shows next frame
        // A press on a held touch (a release we never saw) starts it over.
        Touch& touch = touches_[std::size_t(index)];
        touch.phase = TouchPhase::Began;
        touch.position = event.position;
        touch.deltaPosition = glm::vec2(0.0f);
        frame = TouchFrame{event.position, true, false};
        return true;
    }

    // Such an event must count as used: refusing one for an unknown finger would block the queue
    // for good.
    if (index < 0 || touchFrames_[std::size_t(index)].ended) {
        log::Warn("input: touch {} is not down; its {} event is ignored", event.fingerId,
                  ends ? "end" : "move");
        return true;
    }
    Touch& touch = touches_[std::size_t(index)];
    TouchFrame& frame = touchFrames_[std::size_t(index)];
    if (ends && frame.began) return false;  // a tap: Began this frame, Ended the next
    touch.position = event.position;
    // Measured from where the frame began, not from the last event: from x 100, moves to 110 and
    // 125 in one frame give 25.
    touch.deltaPosition = frame.began ? glm::vec2(0.0f) : event.position - frame.frameStart;
    // A new touch that moves in its first frame keeps Began, and only its position follows.
    if (!frame.began) touch.phase = event.phase;
    frame.ended = ends;
    return true;
}

bool InputState::ApplyKey(const InputEvent& event) {
    KeyState& k = keys_[std::size_t(event.key)];
    if (event.down) {
        if (k.held) return true;         // auto-repeat or a doubled event
        if (k.released) return false;    // released this frame: the next press shows next frame
        k.held = k.pressed = true;
        return true;
    }
    if (!k.held) return true;
    if (k.pressed) return false;         // pressed this frame: released next frame
    k.held = false;
    k.released = true;
    return true;
}

bool InputState::ApplyReleaseAll() {
    // Both checks come before any change, so the event is either applied whole or left for the
    // next frame, when Began and pressed have been seen.
    for (const TouchFrame& f : touchFrames_)
        if (f.began) return false;
    for (const KeyState& k : keys_)
        if (k.pressed) return false;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // A touch that ended by itself this frame keeps its own final phase.
        if (touchFrames_[i].ended) continue;
        touches_[i].phase = TouchPhase::Canceled;
        touches_[i].deltaPosition = glm::vec2(0.0f);
        touchFrames_[i].ended = true;
    }
    for (KeyState& k : keys_) {
        if (!k.held) continue;
        k.held = false;
        k.released = true;
    }
    sticks_ = {};
    return true;
}

}  // namespace gf::input
