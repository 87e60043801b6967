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

bool GetKey(std::string_view key) {
    const int index = KnownKey(key);
    return index >= 0 && !State().keysCaptured() && State().held(index);
}

bool GetKeyDown(std::string_view key) {
    const int index = KnownKey(key);
    return index >= 0 && !State().keysCaptured() && State().pressed(index);
}

bool GetKeyUp(std::string_view key) {
    const int index = KnownKey(key);
    return index >= 0 && !State().keysCaptured() && State().released(index);
}

void CaptureKeys(bool captured) { State().SetKeysCaptured(captured); }

bool CapturedKeyDown(std::string_view key) {
    const int index = KnownKey(key);
    return index >= 0 && State().keysCaptured() && State().pressed(index);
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
    const int index = KeyIndex(key);
    if (index < 0) {
        log::Error("input: cannot inject unknown key '{}' (known: {})", key, KeyNameList());
        return;
    }
    State().Queue(InputEvent::KeyEvent(index, down));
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
    for (const auto& [id, hook] : hooks) hook(event);
}

void Reset() { State().Reset(); }

}  // namespace gf::input
