/*
 * Lets the automation driver play input: four commands check a JSON request and turn it into
 * touches, keys, pad input or window events. Touch, key and pad go through the Inject functions
 * and so wait in the input queue, while window events go to SdlInput and take the path of real SDL
 * events. The checks run before anything is queued, and a bad request throws DriverError. The
 * empty object returned for a good one means queued, not yet applied.
 */
#include "engine/input/internal/InputDriverCommands.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/input/internal/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/input/internal/KeyNames.h"
#include "engine/input/internal/PadButtons.h"
#include "engine/platform/DriverBuiltins.h"
#include "engine/platform/DriverCommands.h"

namespace gf::input {
namespace {

struct PhaseName {
    std::string_view name;
    TouchPhase phase;
};

// Both spellings of the last phase are accepted, though the error text lists one.
constexpr std::array<PhaseName, 6> kPhases = {{{"began", TouchPhase::Began},
                                               {"moved", TouchPhase::Moved},
                                               {"stationary", TouchPhase::Stationary},
                                               {"ended", TouchPhase::Ended},
                                               {"canceled", TouchPhase::Canceled},
                                               {"cancelled", TouchPhase::Canceled}}};

// The table's entry with this name, or nullptr.
template <typename Entry, std::size_t N>
const Entry* Named(const std::array<Entry, N>& table, std::string_view name) {
    // Works for any table whose entries have a name; names match exactly, case included.
    for (const Entry& e : table)
        if (e.name == name) return &e;
    return nullptr;
}

Json TouchCommand(World&, const Json& request) {
    const int id = driver::IntParam(request, "id");
    // InjectTouch would only log and drop a negative id; throwing tells the driver.
    if (id < 0) throw DriverError("\"id\" must be 0 or more");
    const std::string phaseName = driver::StringParam(request, "phase");
    const PhaseName* phase = Named(kPhases, phaseName);
    if (!phase)
        throw DriverError(fmt::format("unknown phase '{}' (began, moved, stationary, ended, canceled)", phaseName));
    const glm::vec2 at(float(driver::NumberParam(request, "x")), float(driver::NumberParam(request, "y")));
    InjectTouch(id, phase->phase, at);
    return Json::object();
}

Json KeyCommand(World&, const Json& request) {
    const std::string key = driver::StringParam(request, "key");
    if (!IsKeyName(key)) throw DriverError(fmt::format("unknown key '{}' (known: {})", key, KeyNameList()));
    // Checked here because BoolParam below is given false as its fallback, and a forgotten field
    // would then pass for a release.
    if (!request.contains("down")) throw DriverError("missing \"down\"");
    InjectKey(key, driver::BoolParam(request, "down", false));
    return Json::object();
}

Json PadCommand(World&, const Json& request) {
    // A request with "button" is taken as a button event even if it has "stick" as well.
    if (request.contains("button")) {
        const std::string name = driver::StringParam(request, "button");
        const int button = PadButtonIndex(name);
        if (button < 0) throw DriverError(fmt::format("unknown pad button '{}' (known: {})", name, PadButtonNameList()));
        if (!request.contains("down")) throw DriverError("missing \"down\"");
        // The cast holds because the name table is in the order of PadButton.
        InjectPadButton(PadButton(button), driver::BoolParam(request, "down", false));
        return Json::object();
    }
    const std::string stick = driver::StringParam(request, "stick");
    if (stick != "left" && stick != "right") throw DriverError(fmt::format("unknown stick '{}' (left, right)", stick));
    const glm::vec2 at(float(driver::NumberParam(request, "x")), float(driver::NumberParam(request, "y")));
    InjectPadStick(stick == "left" ? PadStick::Left : PadStick::Right, at);
    return Json::object();
}

struct WindowEventName {
    std::string_view name;
    SDL_WindowEventID event;
};

constexpr std::array<WindowEventName, 4> kWindowEvents = {{{"focus_lost", SDL_WINDOWEVENT_FOCUS_LOST},
                                                          {"focus_gained", SDL_WINDOWEVENT_FOCUS_GAINED},
                                                          {"minimized", SDL_WINDOWEVENT_MINIMIZED},
                                                          {"restored", SDL_WINDOWEVENT_RESTORED}}};

Json WindowCommand(World& world, const Json& request) {
    const std::string name = driver::StringParam(request, "event");
    const WindowEventName* found = Named(kWindowEvents, name);
    if (!found)
        throw DriverError(fmt::format("unknown window event '{}' (focus_lost, focus_gained, minimized, restored)", name));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    InputSystem* input = world.GetSystem<InputSystem>();
    // Both are needed: the window gives the event its id, and the input system receives it.
    if (!window || !input) throw DriverError("window: this run has no window");
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(found->event);
    e.window.windowID = SDL_GetWindowID(window);
    // Poll delivers pushed events without its focus filter, so focus_lost works even in a driven
    // run that ignores the desktop: the hooks see it, then held touches and keys are released.
    input->sdl().Push(e);
    return Json::object();
}

}  // namespace

void RegisterDriverCommands() {
    RegisterDriverCommand("touch", TouchCommand);
    RegisterDriverCommand("key", KeyCommand);
    RegisterDriverCommand("pad", PadCommand);
    RegisterDriverCommand("window", WindowCommand);
}

}  // namespace gf::input
