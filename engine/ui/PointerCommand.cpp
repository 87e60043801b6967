/*
 * Lets the driver press UI elements and query the UI through four named commands. Each handler
 * takes the world and a JSON request, looks up what it needs and answers with a JSON object.
 * Whatever stops a command, such as a bad request, an absent system or an unknown path, is thrown
 * as a DriverError whose text says what went wrong.
 */
#include "engine/ui/internal/PointerCommand.h"

#include "engine/core/Json.h"
#include "engine/platform/DriverCommands.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Layout.h"

namespace gf::ui {
namespace {

// A missing key and a value of another type give the same error, so callers can use the result
// unchecked.
std::string RequiredString(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_string()) throw DriverError(std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

PointerAction ParseAction(const std::string& action) {
    if (action == "down") return PointerAction::Down;
    if (action == "up") return PointerAction::Up;
    if (action == "click") return PointerAction::Click;
    throw DriverError("\"action\" must be \"down\", \"up\" or \"click\", not \"" + action + "\"");
}

// The request is validated in full before the world is touched, so a malformed one delivers no
// event.
Json PointerCommand(World& world, const Json& request) {
    const std::string path = RequiredString(request, "path");
    const PointerAction action = ParseAction(RequiredString(request, "action"));
    EventSystem* events = EventSystem::Of(world);
    if (!events) throw DriverError("the UI event system is not installed");
    GameObject* element = world.FindByPath(path);
    if (!element) throw DriverError("no object at '" + path + "'");
    const PointerDelivery delivery = events->SendToElement(world, *element, action);
    if (!delivery.ok) throw DriverError(delivery.error);
    const GameObject* topmost = delivery.topmost.get();
    // The two objects report absence differently: a missing target gives an empty string, a
    // missing topmost gives null.
    return {{"position", ToJson(delivery.position)},
            {"target", delivery.target ? delivery.target->path() : std::string()},
            {"topmost", topmost ? Json(topmost->path()) : Json(nullptr)}};
}

Json FocusCommand(World& world, const Json&) {
    FocusNavigator* focus = FocusNavigator::Of(world);
    if (!focus) throw DriverError("the UI focus is not installed");
    const GameObject* focused = focus->focused();
    // Nothing focused is a normal answer with a null path, not an error; only an absent navigator
    // throws.
    if (!focused) return {{"path", nullptr}};
    const std::optional<Rect> bounds = focus->FocusBounds();
    return {{"path", focused->path()},
            {"bounds", bounds ? Json::array({bounds->min.x, bounds->min.y, bounds->size.x, bounds->size.y}) : Json(nullptr)}};
}

// Order is left, bottom, width, height: min (10, 20) with size (30, 40) gives [10, 20, 30, 40].
Json BoundsJson(const Rect& r) { return Json::array({r.min.x, r.min.y, r.size.x, r.size.y}); }

Json ControlsCommand(World& world, const Json&) {
    Json controls = Json::array();
    for (const ReachableControl& c : EventSystem::ReachableControls(world))
        controls.push_back({{"path", c.object->path()}, {"bounds", BoundsJson(c.bounds)}, {"worldSpace", c.worldSpace}});
    return {{"controls", controls}};
}

Json BoundsCommand(World& world, const Json& request) {
    const std::string path = RequiredString(request, "path");
    GameObject* element = world.FindByPath(path);
    if (!element) throw DriverError("no object at '" + path + "'");
    // Layout runs first so that the answer includes changes made to the elements since the last
    // layout pass.
    ui::UpdateLayout(world);
    const ui::Placement placement = ui::PlacementOf(*element);
    // Without a canvas there is no screen mapping to express the bounds in, so this is an error,
    // not an empty rectangle.
    if (!placement.canvas) throw DriverError("'" + path + "' is not inside a canvas");
    return {{"bounds", BoundsJson(placement.ScreenBounds())}};
}

}  // namespace

// The strings are the names by which the driver asks for each command; renaming one breaks the
// scripts that send it.
void RegisterPointerCommand() {
    RegisterDriverCommand("pointer", &PointerCommand);
    RegisterDriverCommand("focus", &FocusCommand);
    RegisterDriverCommand("controls", &ControlsCommand);
    RegisterDriverCommand("bounds", &BoundsCommand);
}

}  // namespace gf::ui
