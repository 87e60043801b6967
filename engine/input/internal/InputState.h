#pragma once
// The input of the current frame and the events queued for the next one (see Input.h for
// the rules). One instance serves the whole run; the free functions of Input.h read it.
#include <array>
#include <deque>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/internal/KeyNames.h"
#include "engine/input/internal/PadButtons.h"

namespace gf::input {

// Keys and pad buttons share one table of edges: a key's index, or kKeyCount + a pad button's.
inline constexpr int kButtonCount = kKeyCount + kPadButtonCount;
constexpr int PadButtonSlot(int padButton) { return kKeyCount + padButton; }

struct InputEvent {
    enum class Kind { Touch, Key, Pointer, Stick, ReleaseAll };
    Kind kind = Kind::Touch;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};  // pixels from the bottom-left
    int key = -1;              // button slot: KeyIndex, or PadButtonSlot
    bool down = false;
    int stick = 0;             // PadStick, with the stick's position in `position`

    static InputEvent TouchEvent(int fingerId, TouchPhase phase, glm::vec2 position);
    static InputEvent KeyEvent(int key, bool down);
    // The pointer moved without a touch (mouse hovering).
    static InputEvent PointerEvent(glm::vec2 position);
    static InputEvent StickEvent(int stick, glm::vec2 position);
    // Focus lost: held touches are canceled, held keys and buttons released, sticks centred.
    static InputEvent ReleaseAllEvent();
};

class InputState {
public:
    void Queue(const InputEvent& event) { queue_.push_back(event); }
    // Ages the last frame (ended touches go, held ones turn Stationary, key edges clear),
    // then applies the queued events in order until one has to wait for the next frame.
    void BeginFrame();
    void Reset();

    const std::vector<Touch>& touches() const { return touches_; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 stick(int stick) const { return sticks_[std::size_t(stick)]; }
    bool held(int key) const { return keys_[std::size_t(key)].held; }
    bool pressed(int key) const { return keys_[std::size_t(key)].pressed; }
    bool released(int key) const { return keys_[std::size_t(key)].released; }
    // Down now or by an event still queued (SDL translation picks free finger ids).
    bool FingerIdInUse(int fingerId) const;
    bool keysCaptured() const { return keysCaptured_; }
    void SetKeysCaptured(bool captured) { keysCaptured_ = captured; }

private:
    struct KeyState {
        bool held = false;
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
    };
    // Per touch, parallel to touches_: what this frame already did to it.
    struct TouchFrame {
        glm::vec2 frameStart{0.0f};  // position at the start of the frame
        bool began = false;
        bool ended = false;
    };

    // False when the event would undo a change made this frame: it waits.
    bool Apply(const InputEvent& event);
    bool ApplyTouch(const InputEvent& event);
    bool ApplyKey(const InputEvent& event);
    bool ApplyReleaseAll();
    int FindTouch(int fingerId) const;

    std::deque<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<TouchFrame> touchFrames_;
    std::array<KeyState, kButtonCount> keys_{};
    std::array<glm::vec2, 2> sticks_{};  // by PadStick, raw -1..1
    glm::vec2 mousePosition_{0.0f};
    bool keysCaptured_ = false;
};

InputState& State();

}  // namespace gf::input
