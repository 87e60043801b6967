/*
 * Stores the registered types, finds them by name or C++ type, and converts operation arguments
 * between JSON and Arg. types_ owns the records, while both maps and the base links only point at
 * them. Searches for a field or operation start at the type itself and climb through its bases, so
 * a type has to be registered before others can name it as base.
 */
#include "engine/scene/Registry.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace gf {

Registry& Registry::Instance() {
    // Built on the first call, so a registration that runs during static initialization already
    // finds it ready.
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Insert(std::unique_ptr<TypeInfo> info) {
    // The record lives on the heap, so this reference and the map pointers stay valid when info is
    // moved and types_ grows.
    TypeInfo& ref = *info;
    if (byName_.count(ref.name)) log::Error("component type name '{}' registered twice", ref.name);
    // A repeated name is logged, yet the newer type takes over the name; the earlier one can still
    // be found by its C++ type.
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

Json FieldInfo::ToJson(const void* owner, const WriteContext& ctx) const {
    Json out;
    write(owner, out, ctx);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // The derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OperationInfo& o : t->operations)
            if (o.name == operation) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough, as Add returns the existing record when a type is registered
    // again.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front reverses the climb: for C derived from B derived from A, the chain
    // ends up as A, B, C.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) out.push_back(&f);
    return out;
}

// Compares member addresses within this one owner. The address functions cast owner without a
// check, so it must really be of this type.
const FieldInfo* TypeInfo::FieldAt(const Object& owner, const void* member) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.address && f.address(owner) == member) return &f;
    return nullptr;
}

const TypeInfo* TypeOf(std::type_index type) { return Registry::Instance().Find(type); }

void ReportMissingBase(const std::string& typeName) {
    log::Error("the base type of '{}' is not registered yet: register it first", typeName);
}

namespace detail {
std::vector<Object*> ComponentsOf(Object* object) {
    std::vector<Object*> out;
    // The cast gives null for a null object as well as for other kinds, so both return an empty
    // list.
    if (auto* go = dynamic_cast<GameObject*>(object))
        for (const auto& c : go->components()) out.push_back(c.get());
    return out;
}
}  // namespace detail

bool ArgFromJson(const Json& value, ArgKind kind, Arg& out, LoadContext* ctx, std::string& error) {
    switch (kind) {
        case ArgKind::None: out = std::monostate{}; return true;
        case ArgKind::Int:
            if (value.is_number()) { out = value.get<int>(); return true; }
            if (value.is_boolean()) { out = value.get<bool>() ? 1 : 0; return true; }
            error = "expected an integer argument";
            return false;
        case ArgKind::Float:
            if (value.is_number()) { out = value.get<float>(); return true; }
            error = "expected a number argument";
            return false;
        case ArgKind::String:
            if (value.is_string()) { out = value.get<std::string>(); return true; }
            // Numbers and booleans are accepted as their JSON text: 3 becomes "3" and true becomes
            // "true".
            if (value.is_number() || value.is_boolean()) { out = value.dump(); return true; }
            error = "expected a string argument";
            return false;
        case ArgKind::Bool:
            if (value.is_boolean()) { out = value.get<bool>(); return true; }
            // Compared as a double so that a fraction counts: 0.5 is true, where an integer
            // conversion would make it 0.
            if (value.is_number()) { out = value.get<double>() != 0.0; return true; }
            error = "expected a bool argument";
            return false;
        case ArgKind::Object: {
            // Null is a valid empty reference and is handled before the ctx check, so it works
            // without a scene.
            if (value.is_null()) { out = Ref<Object>(); return true; }
            if (!value.is_string()) {
                error = "expected an object path argument";
                return false;
            }
            if (!ctx) {
                error = "object arguments need a scene";
                return false;
            }
            // The path names a GameObject even if the operation takes a component; Unpack later
            // picks the matching component from that object.
            GameObject* go = ctx->ResolveObject(value.get<std::string>());
            if (!go) {
                error = "dangling reference '" + value.get<std::string>() + "'";
                return false;
            }
            out = Ref<Object>(static_cast<Object*>(go));
            return true;
        }
    }
    return false;
}

// A live reference is written as the fixed word "object", not as its path, so reading the result
// back does not restore the reference.
Json ArgToJson(const Arg& arg) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, Ref<Object>>) return v ? Json("object") : Json(nullptr);
            else return v;
        },
        arg);
}

}  // namespace gf
