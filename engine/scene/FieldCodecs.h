#pragma once
// How each kind of field value is read from and written to scene, template and asset files.
//
// Object references are paths: in a scene file from the scene's roots ("Canvas/Hud/Fire"),
// in a template file from the template's root ("." is the root itself, "Muzzle/Flash" a
// child). A reference to a component is the path of its object, or
// {"path": "...", "component": "Type"}. Shared data assets are referenced by name.
// Copies of live objects use exact index paths ("#/0/2" inside the copy, "#3/1" in the scene).
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Object.h"

namespace gf {

class GameObject;
class Component;
class Asset;
class World;
struct TypeInfo;

// Reading a file: where we are (for messages) and the references left to resolve.
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string field;  // "Type.field" being read, empty outside fields
    World* world = nullptr;
    GameObject* root = nullptr;  // template root; nullptr for a scene file
    std::vector<GameObject*> created;  // every object of the file, depth first
    std::vector<std::function<void()>> deferred;
    std::vector<std::string> errors;
    // Templates being built around this file, outermost first, and how deep the object
    // being built sits: a template that includes itself or endless children stop here.
    std::vector<std::string> templateChain;
    int depth = 0;

    // Logs "file: object: Type.field: message" and keeps it.
    void Error(const std::string& message);
    // Resolves a reference path as described above; nullptr when dangling.
    GameObject* ResolveObject(const std::string& path) const;
    // Defers fn until every object of the file exists, keeping the message context.
    void Defer(std::function<void(LoadContext&)> fn);
    void RunDeferred();
};

// Writing: the subtree being copied, so references into it stay inside the copy.
struct WriteContext {
    const GameObject* copyRoot = nullptr;
};

std::string ReferencePath(const GameObject* target, const WriteContext& ctx);
Component* FindComponentByType(GameObject& object, const TypeInfo& type);
Asset* FindAssetForField(const std::string& name, const TypeInfo* type, LoadContext& ctx);
const TypeInfo* TypeOf(std::type_index type);
std::string AssetName(const Asset* asset);

template <class M, class Enable = void>
struct Codec;

template <class M>
concept Numeric = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;

template <>
struct Codec<bool> {
    static Json Write(bool v, const WriteContext&) { return v; }
    static void Read(bool& v, const Json& j, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else ctx.Error("expected true or false");
    }
};

// Whether a JSON number fits integer type M (a fraction is cut off, as before).
template <class M>
bool FitsInteger(const Json& j) {
    using Limits = std::numeric_limits<M>;
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::uint64_t(Limits::max());
    if (j.is_number_integer()) {
        const std::int64_t n = j.get<std::int64_t>();
        if (n < 0) return Limits::is_signed && n >= std::int64_t(Limits::min());
        return std::uint64_t(n) <= std::uint64_t(Limits::max());
    }
    const double d = j.get<double>();
    return d >= double(Limits::min()) && d < double(Limits::max()) + 1.0;
}

template <Numeric M>
struct Codec<M> {
    static Json Write(M v, const WriteContext&) { return v; }
    static void Read(M& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error("expected a number");
            return;
        }
        if constexpr (std::is_integral_v<M>) {
            if (!FitsInteger<M>(j)) {
                ctx.Error(fmt::format("{} does not fit an integer from {} to {}", j.dump(), std::numeric_limits<M>::min(),
                                      std::numeric_limits<M>::max()));
                return;
            }
        }
        v = j.get<M>();
    }
};

template <class M>
    requires std::is_enum_v<M>
struct Codec<M> {
    static Json Write(M v, const WriteContext&) {
        if constexpr (NamedEnum<M>)
            for (const auto& n : NamesOf(v))
                if (n.value == v) return std::string(n.name);
        return int(v);
    }
    static void Read(M& v, const Json& j, LoadContext& ctx) {
        if constexpr (NamedEnum<M>) {
            for (const auto& n : NamesOf(v))
                if ((j.is_string() && j.get<std::string>() == n.name) || (j.is_number_integer() && j.get<int>() == int(n.value))) {
                    v = n.value;
                    return;
                }
            std::string names;
            for (const auto& n : NamesOf(v)) names += (names.empty() ? "" : ", ") + std::string(n.name);
            ctx.Error(fmt::format("{} is none of {}", j.dump(), names));
        } else {
            if (j.is_number_integer()) v = M(j.get<int>());
            else ctx.Error("expected an integer enumeration value");
        }
    }
};

template <>
struct Codec<std::string> {
    static Json Write(const std::string& v, const WriteContext&) { return v; }
    static void Read(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.Error("expected a string");
    }
};

template <class V>
    requires(std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>)
struct Codec<V> {
    static Json Write(const V& v, const WriteContext&) { return ToJson(v); }
    static void Read(V& v, const Json& j, LoadContext& ctx) {
        if (!FromJson(j, v)) ctx.Error("expected a vector of " + std::to_string(V::length()) + " numbers");
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<glm::quat> {
    static Json Write(const glm::quat& q, const WriteContext& ctx);
    static void Read(glm::quat& q, const Json& j, LoadContext& ctx);
};

template <class E>
struct Codec<std::vector<E>> {
    static Json Write(const std::vector<E>& v, const WriteContext& ctx) {
        Json out = Json::array();
        for (const E& e : v) out.push_back(Codec<E>::Write(e, ctx));
        return out;
    }
    static void Read(std::vector<E>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array");
            return;
        }
        // Sized first: deferred references keep element addresses.
        v.assign(j.size(), E{});
        for (std::size_t i = 0; i < j.size(); ++i) Codec<E>::Read(v[i], j[i], ctx);
    }
};

// Reference to a scene object or to a component (found on the referenced object by type).
template <class T>
struct Codec<Ref<T>> {
    static Json Write(const Ref<T>& r, const WriteContext& ctx);
    static void Read(Ref<T>& r, const Json& j, LoadContext& ctx);
};

// Shared data asset by name.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct Codec<T*> {
    static Json Write(T* a, const WriteContext&) { return a ? Json(AssetName(a)) : Json(nullptr); }
    static void Read(T*& a, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            a = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.Error("expected the name of a shared data asset");
            return;
        }
        a = static_cast<T*>(FindAssetForField(j.get<std::string>(), TypeOf(typeid(T)), ctx));
    }
};

// Plain records that list their fields with `static void Reflect(Fields<R>&)`.
template <class R>
class Fields;
struct FieldInfo;
const std::vector<FieldInfo>& RecordFieldsOf(std::type_index type, void (*reflect)(std::vector<FieldInfo>&));
Json WriteRecord(const void* record, const std::vector<FieldInfo>& fields, const WriteContext& ctx);
void ReadRecord(void* record, const std::vector<FieldInfo>& fields, const Json& j, LoadContext& ctx);

template <class R>
concept ReflectedRecord = requires(Fields<R>& f) { R::Reflect(f); } && !std::is_base_of_v<Object, R>;

template <ReflectedRecord R>
struct Codec<R> {
    static const std::vector<FieldInfo>& List() {
        return RecordFieldsOf(typeid(R), [](std::vector<FieldInfo>& out) {
            Fields<R> f(out);
            R::Reflect(f);
        });
    }
    static Json Write(const R& r, const WriteContext& ctx) { return WriteRecord(&r, List(), ctx); }
    static void Read(R& r, const Json& j, LoadContext& ctx) { ReadRecord(&r, List(), j, ctx); }
};

}  // namespace gf
