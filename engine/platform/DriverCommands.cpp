// The driver's command table and the built-in commands that reach the world as a whole:
// scenes, clocks, queries, the log, the preferences store and the screen's safe-area insets.
#include "engine/platform/DriverCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DriverBuiltins.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// The table is a function-local static, filled with the built-ins the first time anything asks for
// it. A layer may therefore register at any point, even during static initialization, and its
// command lands on top of the built-ins instead of being overwritten by them later.
driver::CommandTable& Table() {
    static driver::CommandTable table = [] {
        driver::CommandTable t;
        driver::AddWorldCommands(t);
        driver::AddFieldCommands(t);
        return t;
    }();
    return table;
}

// Gives a pointer into the request, valid as long as the request is, or nullptr when the key is
// absent. A key that is present with a JSON null is not absent: it reaches the caller's kind check
// and fails there, without taking a fallback.
const Json* Param(const Json& request, const char* key) {
    auto it = request.find(key);
    return it == request.end() ? nullptr : &*it;
}

DriverError Missing(const char* key) { return DriverError(fmt::format("missing \"{}\"", key)); }

}  // namespace

void RegisterDriverCommand(const std::string& op, DriverCommand command) {
    if (op.empty() || !command) {
        log::Error("driver: command '{}' not registered: it needs a name and a function", op);
        return;
    }
    // A layer installed twice registers the same command twice; the later one serves.
    Table()[op] = std::move(command);
}

// The pointer leads into the table itself. An unordered_map keeps its elements in place when it
// grows, so registering other commands leaves the pointer valid, while registering the same op
// again changes the function it leads to.
const DriverCommand* FindDriverCommand(const std::string& op) {
    auto it = Table().find(op);
    return it == Table().end() ? nullptr : &it->second;
}

namespace driver {

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const auto& [op, command] : Table()) names.push_back(op);
    // The map iterates in no particular order, so the names are sorted to give the same list every
    // time.
    std::sort(names.begin(), names.end());
    return names;
}

std::string StringParam(const Json& request, const char* key) {
    // Only absence counts as missing here. An empty string is returned as it is, and a command
    // that can't use one has to check for itself, as PrefKey does.
    std::optional<std::string> value = OptionalString(request, key);
    if (!value) throw Missing(key);
    return *value;
}

std::optional<std::string> OptionalString(const Json& request, const char* key) {
    const Json* v = Param(request, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) throw DriverError(fmt::format("\"{}\" must be a string", key));
    return v->get<std::string>();
}

int IntParam(const Json& request, const char* key, std::optional<int> fallback) {
    const Json* v = Param(request, key);
    if (!v) {
        if (fallback) return *fallback;
        throw Missing(key);
    }
    // 10.0 from a client that only has doubles is still 10.
    const double d = v->is_number() ? v->get<double>() : std::nan("");
    // The range is tested before the cast because converting a double that doesn't fit into an int
    // is undefined. 2.5 fails since its floor is 2, 3000000000 fails against the maximum of
    // 2147483647, and infinity equals its own floor but fails the range.
    if (!v->is_number() || d != std::floor(d) || d < double(std::numeric_limits<int>::min()) ||
        d > double(std::numeric_limits<int>::max()))
        throw DriverError(fmt::format("\"{}\" must be an integer", key));
    return int(d);
}

double NumberParam(const Json& request, const char* key, std::optional<double> fallback) {
    const Json* v = Param(request, key);
    if (!v) {
        if (fallback) return *fallback;
        throw Missing(key);
    }
    // JSON text has no way to write NaN or infinity, but a request built in code can hold them, so
    // being a number is not enough.
    if (!v->is_number() || !std::isfinite(v->get<double>()))
        throw DriverError(fmt::format("\"{}\" must be a number", key));
    return v->get<double>();
}

bool BoolParam(const Json& request, const char* key, bool fallback) {
    const Json* v = Param(request, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw DriverError(fmt::format("\"{}\" must be true or false", key));
    return v->get<bool>();
}

namespace {

Json Load(World& world, const Json& request) {
    const int index = IntParam(request, "scene");
    // With three scenes in the build list, 0 to 2 pass. The index is checked first so that the
    // client learns the size of the list.
    if (index < 0 || index >= world.sceneCount())
        throw DriverError(fmt::format("no scene with build index {} (the build list has {})", index, world.sceneCount()));
    SceneLoadResult result = world.LoadSceneNow(index);
    if (!result.ok) {
        std::string message = fmt::format("scene {}: ", index);
        // The separator goes before each error but the first: errors "a" and "b" for scene 2 read
        // "scene 2: a; b".
        for (std::size_t i = 0; i < result.errors.size(); ++i) message += (i ? "; " : "") + result.errors[i];
        throw DriverError(message);
    }
    return {{"scene", world.activeSceneIndex()}, {"name", world.activeSceneName()}};
}

Json Scene(World& world, const Json&) {
    return {{"index", world.activeSceneIndex()}, {"name", world.activeSceneName()}, {"count", world.sceneCount()}};
}

Json Clocks(World& world, const Json&) {
    const Time& t = world.time();
    return {{"gameClock", t.gameClock},
            {"unscaledClock", t.unscaledClock},
            {"deltaTime", t.deltaTime},
            {"unscaledDeltaTime", t.unscaledDeltaTime},
            {"timeScale", t.timeScale},
            {"fixedDeltaTime", t.fixedDeltaTime},
            {"timeSinceSceneLoad", t.timeSinceSceneLoad()},
            {"frameCount", t.frameCount}};
}

bool HasComponentOfType(const GameObject& object, const TypeInfo& type) {
    // Stops at the first match, so an object with two such components is still listed once by
    // Find. A component without type information is passed over.
    for (const auto& c : object.components())
        if (c->type() && c->type()->IsA(type)) return true;
    return false;
}

// Every criterion given must match; active objects only unless "inactive" is true.
Json Find(World& world, const Json& request) {
    const std::optional<std::string> tag = OptionalString(request, "tag");
    const std::optional<std::string> name = OptionalString(request, "name");
    const std::optional<std::string> component = OptionalString(request, "component");
    const bool includeInactive = BoolParam(request, "inactive", false);
    // A request with nothing but "inactive" would match the whole world. A criterion given as an
    // empty string does count as given: an empty "tag" selects the objects whose tag is empty.
    if (!tag && !name && !component) throw DriverError("find needs \"tag\", \"name\" or \"component\"");
    const TypeInfo* type = nullptr;
    if (component) {
        type = Registry::Instance().Find(*component);
        // The type name is settled before the walk, so a misspelled one is an error and not an
        // answer with a count of 0. Asset types share the registry with components but can't sit
        // on an object, so they are refused too.
        if (!type || type->isAsset) throw DriverError(fmt::format("unknown component type '{}'", *component));
    }
    Json paths = Json::array();
    world.ForEachObject([&](GameObject& o) {
        // Objects already marked destroyed are left out even when "inactive" is true.
        if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return;
        if (tag && o.tag != *tag) return;
        if (name && o.name != *name) return;
        if (type && !HasComponentOfType(o, *type)) return;
        paths.push_back(o.path());
    });
    return {{"count", paths.size()}, {"paths", paths}};
}

Json LogLines(World&, const Json& request) {
    const int since = IntParam(request, "since", 0);
    // Checked before the cast to an unsigned size, where -1 would turn into an enormous mark. A
    // client passes the "mark" of one answer as the "since" of its next request.
    if (since < 0) throw DriverError("\"since\" must be a mark from an earlier answer (0 or more)");
    Json lines = Json::array();
    for (const LogLine& line : log::Since(std::size_t(since)))
        lines.push_back({{"level", log::LevelName(line.level)}, {"text", line.text}});
    return {{"lines", lines}, {"mark", log::Mark()}};
}

Json Quit(World& world, const Json&) {
    // This only asks for the quit; the command still returns, and its empty object adds nothing to
    // the plain ok answer.
    world.RequestQuit();
    return Json::object();
}

// An int or a string, as it was set. The stores of the engine keep the type; any other
// store is asked twice: an int key reads back the same under two defaults.
Json PrefValue(const Preferences& prefs, const std::string& key) {
    if (const auto* typed = dynamic_cast<const MemoryPreferences*>(&prefs)) {
        auto it = typed->values().find(key);
        if (it == typed->values().end()) return nullptr;
        return std::visit([](const auto& v) { return Json(v); }, it->second);
    }
    const int a = prefs.GetInt(key, 0);
    // A stored 7 comes back as 7 both times, while a key with no int gives 0 and then 1. One
    // default would not do, since a stored 0 would look the same as no int at all.
    if (a == prefs.GetInt(key, 1)) return a;
    return prefs.GetString(key);
}

Json Prefs(World&, const Json&) {
    const Preferences& prefs = Preferences::Instance();
    // Starts as an object so that an empty store answers {} and not null.
    Json all = Json::object();
    for (const std::string& key : prefs.Keys()) all[key] = PrefValue(prefs, key);
    return {{"prefs", all}};
}

std::string PrefKey(const Json& request) {
    std::string key = StringParam(request, "key");
    if (key.empty()) throw DriverError("\"key\" must not be empty");
    return key;
}

// The driver promises the change is on disk when it answers; a failed write is no success.
void FlushOrFail(Preferences& prefs) {
    prefs.Flush();
    // The result of the flush is read from the store afterwards. On failure the changed value
    // stays in memory, as the message says.
    const std::string problem = prefs.saveProblem();
    if (!problem.empty()) throw DriverError("changed in memory, but not saved: " + problem);
}

Json SetPref(World&, const Json& request) {
    const std::string key = PrefKey(request);
    auto it = request.find("value");
    if (it == request.end()) throw DriverError("missing \"value\"");
    Preferences& prefs = Preferences::Instance();
    if (it->is_string()) {
        prefs.SetString(key, it->get<std::string>());
    } else if (it->is_number_integer()) {
        // IntParam reads the same parameter again for its range check: 3000000000 is an integer in
        // JSON but doesn't fit an int. A value written as 10.0 never gets here, because
        // is_number_integer is false for it.
        prefs.SetInt(key, IntParam(request, "value"));
    } else {
        throw DriverError("\"value\" must be an integer or a string");
    }
    FlushOrFail(prefs);
    return {{"value", PrefValue(prefs, key)}};
}

Json DeletePref(World&, const Json& request) {
    const std::string key = PrefKey(request);
    Preferences& prefs = Preferences::Instance();
    // Asked before the deletion, since afterwards the answer would be lost. Deleting an unknown
    // key is no error; it answers false.
    const bool existed = prefs.HasKey(key);
    prefs.DeleteKey(key);
    FlushOrFail(prefs);
    return {{"existed", existed}};
}

Json InsetsJson(const screen::Insets& i) {
    return {{"left", i.left}, {"right", i.right}, {"top", i.top}, {"bottom", i.bottom}};
}

// Stands in for a phone's notch: the sides given replace those of the current insets.
Json SafeArea(World&, const Json& request) {
    screen::Insets insets = screen::SafeInsets();
    // Each key is paired with a pointer into the local copy, and the current side is the fallback.
    // With {"top": 44} only the top changes. A bad value on a later side throws before
    // SetSafeInsets, so the screen keeps its old insets altogether.
    for (auto [key, side] : {std::pair{"left", &insets.left}, std::pair{"right", &insets.right},
                             std::pair{"top", &insets.top}, std::pair{"bottom", &insets.bottom}}) {
        *side = IntParam(request, key, *side);
        if (*side < 0) throw DriverError(fmt::format("\"{}\" must be 0 or more pixels", key));
    }
    screen::SetSafeInsets(insets);
    return {{"insets", InsetsJson(screen::SafeInsets())}, {"width", screen::Width()}, {"height", screen::Height()}};
}

}  // namespace

// Runs while Table() is still initializing its static, so it must write to the table it is handed.
// Going through RegisterDriverCommand here would enter that initialization again.
void AddWorldCommands(CommandTable& table) {
    table["load"] = Load;
    table["scene"] = Scene;
    table["time"] = Clocks;
    table["find"] = Find;
    table["log"] = LogLines;
    table["quit"] = Quit;
    table["prefs"] = Prefs;
    table["setpref"] = SetPref;
    table["delpref"] = DeletePref;
    table["safearea"] = SafeArea;
}

}  // namespace driver
}  // namespace gf
