// The driver's get, set and call: fields and bound operations of a component of an
// object by path, of a shared data asset by name, and the object's own properties.
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/DriverBuiltins.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf::driver {
namespace {

// What a request names: an object's own properties (object set, no type), a component
// of it, or a shared data asset.
struct Target {
    // Null when the target is an asset.
    GameObject* gameObject = nullptr;
    // Null when the request names the game object itself. Get and Set then work through
    // kProperties, and Call refuses the request.
    Object* object = nullptr;
    // Set together with object, and used to look up its fields and operations.
    const TypeInfo* type = nullptr;
    std::string label;  // for messages: "Canvas/Hud/Time Text" or "asset 'coins'"
};

// Turns "path", "asset" and "component" into a target for get, set and call alike, or throws. For
// a path, "component" picks which component is meant; for an asset it is only a check on the
// asset's type. The pointers are borrowed from the world or the asset database and serve for the
// one command.
Target Resolve(World& world, const Json& request) {
    const std::optional<std::string> asset = OptionalString(request, "asset");
    const std::optional<std::string> path = OptionalString(request, "path");
    const std::optional<std::string> component = OptionalString(request, "component");
    if (asset && path) throw DriverError("give \"path\" or \"asset\", not both");
    Target t;
    if (asset) {
        Asset* a = AssetDatabase::Instance().Get(*asset);
        // An asset without type information is refused as well, because the lines below and the
        // field lookups read through its type.
        if (!a || !a->type()) throw DriverError(fmt::format("no shared data asset '{}'", *asset));
        if (component) {
            const TypeInfo* expected = Registry::Instance().Find(*component);
            if (!expected) throw DriverError(fmt::format("unknown type '{}'", *component));
            if (!a->type()->IsA(*expected))
                throw DriverError(fmt::format("asset '{}' is a {}, not a {}", *asset, a->type()->name, *component));
        }
        t.object = a;
        t.type = a->type();
        t.label = fmt::format("asset '{}'", *asset);
        return t;
    }
    if (!path) throw DriverError("missing \"path\" (or \"asset\")");
    t.gameObject = world.FindByPath(*path);
    if (!t.gameObject || t.gameObject->destroyed()) throw DriverError(fmt::format("no object at path '{}'", *path));
    t.label = *path;
    // Without a component the object and type stay null, which is how the commands recognize a
    // request for the object's own properties.
    if (!component) return t;
    // The registry is asked first so that a misspelled type name and a component the object simply
    // lacks give different messages.
    if (!Registry::Instance().Find(*component)) throw DriverError(fmt::format("unknown component type '{}'", *component));
    Component* c = t.gameObject->GetComponent(*component);
    if (!c) throw DriverError(fmt::format("'{}' has no {} component", *path, *component));
    t.object = c;
    t.type = c->type();
    t.label = *path + " " + *component;
    return t;
}

// ---- the object's own properties

glm::vec3 Vec3Value(const Json& value, const char* property) {
    glm::vec3 v;
    // The vector is returned only when the conversion succeeds, so a setter that calls this throws
    // before it has touched the transform.
    if (!FromJson(value, v)) throw DriverError(fmt::format("\"{}\" must be [x, y, z]", property));
    return v;
}

std::string StringValue(const Json& value, const char* property) {
    if (!value.is_string()) throw DriverError(fmt::format("\"{}\" must be a string", property));
    return value.get<std::string>();
}

// One row of the property table. The getters and setters are lambdas without captures, which is
// what lets them be stored as plain function pointers.
struct Property {
    const char* name;
    Json (*get)(GameObject&);
    void (*set)(GameObject&, const Json&);  // nullptr: read only
};

// Positions in world units, rotations as Euler angles in degrees.
const Property kProperties[] = {
    {"active", [](GameObject& o) { return Json(o.activeSelf()); },
     [](GameObject& o, const Json& v) {
         // The setters check the kind before they assign, so a refused value leaves the object as
         // it was.
         if (!v.is_boolean()) throw DriverError("\"active\" must be true or false");
         o.SetActive(v.get<bool>());
     }},
    {"activeInHierarchy", [](GameObject& o) { return Json(o.activeInHierarchy()); }, nullptr},
    {"name", [](GameObject& o) { return Json(o.name); }, [](GameObject& o, const Json& v) { o.name = StringValue(v, "name"); }},
    {"tag", [](GameObject& o) { return Json(o.tag); }, [](GameObject& o, const Json& v) { o.tag = StringValue(v, "tag"); }},
    {"layer", [](GameObject& o) { return Json(o.layer); },
     [](GameObject& o, const Json& v) {
         // Only a JSON integer will do: 3 passes, while 3.0 is refused.
         if (!v.is_number_integer()) throw DriverError("\"layer\" must be an integer");
         o.layer = v.get<int>();
     }},
    {"position", [](GameObject& o) { return ToJson(o.transform().position()); },
     [](GameObject& o, const Json& v) { o.transform().SetPosition(Vec3Value(v, "position")); }},
    {"localPosition", [](GameObject& o) { return ToJson(o.transform().localPosition); },
     [](GameObject& o, const Json& v) { o.transform().localPosition = Vec3Value(v, "localPosition"); }},
    {"rotation", [](GameObject& o) { return ToJson(o.transform().eulerAngles()); },
     [](GameObject& o, const Json& v) { o.transform().SetEulerAngles(Vec3Value(v, "rotation")); }},
    {"localRotation", [](GameObject& o) { return ToJson(o.transform().localEulerAngles()); },
     [](GameObject& o, const Json& v) { o.transform().SetLocalEulerAngles(Vec3Value(v, "localRotation")); }},
    {"localScale", [](GameObject& o) { return ToJson(o.transform().localScale); },
     [](GameObject& o, const Json& v) { o.transform().localScale = Vec3Value(v, "localScale"); }},
    {"childCount", [](GameObject& o) { return Json(o.children().size()); }, nullptr},
};

// Searches the table in order and returns a reference to the static row. An unknown name is
// answered with the full list, so a client can find the right one from the message.
const Property& FindProperty(const std::string& name) {
    for (const Property& p : kProperties)
        if (name == p.name) return p;
    std::string known;
    for (const Property& p : kProperties) known += (known.empty() ? "" : ", ") + std::string(p.name);
    throw DriverError(fmt::format("objects have no property '{}' (properties: {})", name, known));
}

// ---- registered fields and operations

const FieldInfo& FindField(const Target& t, const std::string& name) {
    if (const FieldInfo* f = t.type->FindField(name)) return *f;
    // The list of names is put together only on failure. A type with no fields says "none" where
    // the list would be.
    std::string known;
    for (const FieldInfo* f : t.type->AllFields()) known += (known.empty() ? "" : ", ") + f->name;
    throw DriverError(fmt::format("{} has no field '{}' (fields: {})", t.type->name, name, known.empty() ? "none" : known));
}

Json WriteField(const Target& t, const FieldInfo& field) {
    return field.ToJson(static_cast<const Object*>(t.object), WriteContext{});
}

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (const std::string& e : errors) out += (out.empty() ? "" : "; ") + e;
    return out;
}

// Field readers and argument conversion take the same context as a load from a file. No scene file
// stands behind a driver request, so the file is given as "driver" and the object path as the
// target's label.
LoadContext DriverContext(World& world, const Target& t) {
    LoadContext ctx;
    ctx.file = "driver";
    ctx.objectPath = t.label;
    ctx.world = &world;
    return ctx;
}

// There are four cases: an object's property or a registered field, and one of them or all. With
// only "path" the answer is every row of kProperties by name; with "component" as well, it is
// every field of that component; "field" narrows either to a single value.
Json Get(World& world, const Json& request) {
    const Target t = Resolve(world, request);
    const std::optional<std::string> field = OptionalString(request, "field");
    if (!t.object) {
        if (field) return {{"value", FindProperty(*field).get(*t.gameObject)}};
        Json all = Json::object();
        for (const Property& p : kProperties) all[p.name] = p.get(*t.gameObject);
        return {{"value", all}};
    }
    if (field) return {{"value", WriteField(t, FindField(t, *field))}};
    Json all = Json::object();
    for (const FieldInfo* f : t.type->AllFields()) all[f->name] = WriteField(t, *f);
    return {{"value", all}};
}

Json Set(World& world, const Json& request) {
    const Target t = Resolve(world, request);
    const std::string field = StringParam(request, "field");
    auto value = request.find("value");
    // Only a missing key is refused. An explicit null counts as a value and goes on to the setter
    // or field reader, which decides whether to take it.
    if (value == request.end()) throw DriverError("missing \"value\"");
    if (!t.object) {
        const Property& p = FindProperty(field);
        // This covers the rows without a setter, such as childCount, where calling through the
        // null pointer would crash.
        if (!p.set) throw DriverError(fmt::format("'{}' is read only", field));
        p.set(*t.gameObject, *value);
        // The answer is read back from the object instead of echoing the request, so the client
        // sees what the object now reports. The target is held by pointer, so this works even when
        // "name" was just changed and the old path no longer fits.
        return {{"value", p.get(*t.gameObject)}};
    }
    const FieldInfo& f = FindField(t, field);
    LoadContext ctx = DriverContext(world, t);
    f.read(static_cast<Object*>(t.object), *value, ctx);
    // Reading a field can leave work queued in the context, so it is run before the errors are
    // checked and before the value is read back. Checking sooner would miss errors added by that
    // work, and the answer could show the field half set.
    ctx.RunDeferred();
    if (!ctx.errors.empty()) throw DriverError(JoinErrors(ctx.errors));
    return {{"value", WriteField(t, f)}};
}

Json Call(World& world, const Json& request) {
    const Target t = Resolve(world, request);
    const std::string method = StringParam(request, "method");
    // Operations belong to registered types, so a bare game object has none to call.
    if (!t.object) throw DriverError("call needs \"component\" (or \"asset\")");
    const OperationInfo* op = t.type->FindOperation(method);
    if (!op) {
        std::string known;
        // Walks from the target's own type up through its bases, so the message lists the type's
        // own operations first and inherited ones after them.
        for (const TypeInfo* type = t.type; type; type = type->base)
            for (const OperationInfo& o : type->operations) known += (known.empty() ? "" : ", ") + o.name;
        throw DriverError(fmt::format("{} has no operation '{}' (operations: {})", t.type->name, method,
                                      known.empty() ? "none" : known));
    }
    Arg arg;  // an operation called without "arg" gets its kind's default (0, "", false, none)
    if (auto a = request.find("arg"); a != request.end()) {
        LoadContext ctx = DriverContext(world, t);
        std::string error;
        // The argument is converted to the kind the operation declares, and a mismatch throws
        // before the operation has run.
        if (!ArgFromJson(*a, op->arg, arg, &ctx, error)) throw DriverError(fmt::format("{}.{}: {}", t.type->name, method, error));
    }
    op->call(*t.object, arg);
    // The value is null for every operation, since nothing is returned from the call. The target
    // isn't touched after it either, so an operation may destroy its own object.
    return {{"value", nullptr}};
}

}  // namespace

// All three go through Resolve and so name their target in the same way.
void AddFieldCommands(CommandTable& table) {
    table["get"] = Get;
    table["set"] = Set;
    table["call"] = Call;
}

}  // namespace gf::driver
