// The free functions of Input.h over the one InputState, and the SDL event hooks.
#include "engine/input/Input.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/internal/EventHooks.h"
#include "engine/input/internal/InputState.h"

namespace gf::input {
namespace {

// Reading an unknown key every frame would flood the log: each name is reported once.
int KnownKey(std::string_view key) {
    const int index = KeyIndex(key);
    if (index < 0) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(key)).second)
            log::Error("input: unknown key name '{}' (known: {})", key, KeyNameList());
    }
    return index;
}

// The pad buttons that also read as keys.
constexpr std::pair<std::string_view, PadButton> kPadTwins[] = {
    {"return", PadButton::A},        {"escape", PadButton::B},         {"left", PadButton::DpadLeft},
    {"right", PadButton::DpadRight}, {"up", PadButton::DpadUp},        {"down", PadButton::DpadDown},
};

// The state slot of the pad button read with a key; -1 when none.
int PadTwinSlot(int keyIndex) {
    // Comparing indexes rather than names lets "back" find the B button too, since KeyIndex gives
    // it escape's index.
    for (const auto& [name, button] : kPadTwins)
        if (KeyIndex(name) == keyIndex) return PadButtonSlot(int(button));
    return -1;
}

// Whether the key or its pad twin answers `test`.
template <class Test>
bool KeyOrTwin(std::string_view key, Test test) {
    // An unknown name reads as false for every test. Otherwise the key and its twin keep separate
    // slots and either is enough: pad A pressed this frame makes GetKeyDown("return") true with
    // the keyboard untouched.
    const int index = KnownKey(key);
    if (index < 0) return false;
    const int twin = PadTwinSlot(index);
    return test(index) || (twin >= 0 && test(twin));
}

constexpr float kStickDeadZone = 0.2f;  // of full deflection

// Ids start at 1 and only rise, so 0 can stand for a refused hook and a removed hook's id is not
// handed out again.
struct HookList {
    int nextId = 1;
    std::vector<std::pair<int, EventHook>> hooks;
};

HookList& Hooks() {
    static HookList list;
    return list;
}

}  // namespace

const std::vector<Touch>& Touches() { return State().touches(); }
int TouchCount() { return int(State().touches().size()); }
glm::vec2 MousePosition() { return State().mousePosition(); }

// The capture test comes first, so while keys are captured the name is not even looked up and an
// unknown one is not reported.
bool GetKey(std::string_view key) {
    return !State().keysCaptured() && KeyOrTwin(key, [](int slot) { return State().held(slot); });
}

bool GetKeyDown(std::string_view key) {
    return !State().keysCaptured() && KeyOrTwin(key, [](int slot) { return State().pressed(slot); });
}

bool GetKeyUp(std::string_view key) {
    return !State().keysCaptured() && KeyOrTwin(key, [](int slot) { return State().released(slot); });
}

void CaptureKeys(bool captured) { State().SetKeysCaptured(captured); }

// The mirror of GetKeyDown: it answers only while keys are captured, so a press is seen by one of
// the two, not both.
bool CapturedKeyDown(std::string_view key) {
    return State().keysCaptured() && KeyOrTwin(key, [](int slot) { return State().pressed(slot); });
}

bool GetPadButton(PadButton button) { return !State().keysCaptured() && State().held(PadButtonSlot(int(button))); }
bool GetPadButtonDown(PadButton button) { return !State().keysCaptured() && State().pressed(PadButtonSlot(int(button))); }
bool GetPadButtonUp(PadButton button) { return !State().keysCaptured() && State().released(PadButtonSlot(int(button))); }

glm::vec2 GetPadStick(PadStick stick) {
    const glm::vec2 raw = State().stick(int(stick));
    const float length = glm::length(raw);
    // This also keeps a centred stick, whose length is 0, from reaching the division below.
    if (length <= kStickDeadZone || State().keysCaptured()) return glm::vec2(0.0f);
    // Maps lengths from 0.2 to 1 onto 0 to 1: a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5
    // and reads as (0.5, 0). A corner such as (1, 1) is longer than 1, so the cap brings it to
    // about (0.71, 0.71).
    const float stretched = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
    return raw * (stretched / length);
}

bool IsKeyName(std::string_view key) { return KeyIndex(key) >= 0; }

void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (fingerId < 0) {
        log::Error("input: touch id {} is negative; the event is dropped", fingerId);
        return;
    }
    State().Queue(InputEvent::TouchEvent(fingerId, phase, position));
}

void InjectKey(std::string_view key, bool down) {
    // KeyIndex is used instead of KnownKey, so each bad injection is logged, not just the first
    // with that name.
    const int index = KeyIndex(key);
    if (index < 0) {
        log::Error("input: cannot inject unknown key '{}' (known: {})", key, KeyNameList());
        return;
    }
    State().Queue(InputEvent::KeyEvent(index, down));
}

// Pad buttons have slots in the same table as keys, so a key event carries them and gives them the
// same one-frame edges.
void InjectPadButton(PadButton button, bool down) { State().Queue(InputEvent::KeyEvent(PadButtonSlot(int(button)), down)); }

void InjectPadStick(PadStick stick, glm::vec2 position) {
    State().Queue(InputEvent::StickEvent(int(stick), glm::clamp(position, glm::vec2(-1.0f), glm::vec2(1.0f))));
}

int AddEventHook(EventHook hook) {
    if (!hook) {
        log::Error("input: an empty event hook was not added");
        return 0;
    }
    HookList& list = Hooks();
    list.hooks.emplace_back(list.nextId, std::move(hook));
    return list.nextId++;
}

void RemoveEventHook(int id) {
    auto& hooks = Hooks().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h.first == id; }), hooks.end());
}

void RunEventHooks(const SDL_Event& event) {
    // A hook may add or remove hooks: walk a copy.
    const auto hooks = Hooks().hooks;
    // A hook removed by an earlier one still gets this event, and one added now first sees the
    // next event.
    for (const auto& [id, hook] : hooks) hook(event);
}

void Reset() { State().Reset(); }

}  // namespace gf::input
