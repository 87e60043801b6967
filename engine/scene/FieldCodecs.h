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
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/JsonFwd.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Object.h"

namespace gf {

class GameObject;
class Component;
class Asset;
class World;
struct TypeInfo;

// The field being read, for messages: names owned by the registry, empty outside fields.
struct FieldBeingRead {
    std::string_view type;
    std::string_view field;
};

// Reading a file: where we are (for messages) and the references left to resolve.
struct LoadContext {
    std::string file;
    // The object being read; its path is made only when a message needs it. Without one,
    // objectPath says where we are (an asset, a driver request).
    const GameObject* object = nullptr;
    std::string objectPath;
    FieldBeingRead field;
    World* world = nullptr;
    GameObject* root = nullptr;  // template root; nullptr for a scene file
    std::vector<GameObject*> created;  // every object of the file, depth first
    std::vector<std::string> errors;
    // Templates being built around this file, outermost first, and how deep the object
    // being built sits: a template that includes itself or endless children stop here.
    std::vector<std::string> templateChain;
    int depth = 0;

    // Logs "file: object: Type.field: message" and keeps it.
    void Error(const std::string& message);
    // Resolves a reference path as described above; nullptr when dangling.
    GameObject* ResolveObject(const std::string& path) const;
    // Defers fn until every object of the file exists, keeping the message context. The
    // deferred steps run before the read ends, while the JSON read is alive, so a step
    // may keep a reference into it.
    void Defer(std::function<void(LoadContext&)> fn);
    void RunDeferred();

private:
    struct Deferred {
        std::function<void(LoadContext&)> fn;
        const GameObject* object;
        std::string objectPath;
        FieldBeingRead field;
    };
    std::vector<Deferred> deferred_;
};

// Writing: the subtree being copied, so references into it stay inside the copy.
struct WriteContext {
    const GameObject* copyRoot = nullptr;
};

std::string ReferencePath(const GameObject* target, const WriteContext& ctx);
Component* FindComponentByType(GameObject& object, const TypeInfo& type);
Asset* FindAssetForField(const std::string& name, const TypeInfo* type, LoadContext& ctx);
const TypeInfo* TypeOf(std::type_index type);

// A codec reads a field's value from JSON and writes it into `out`, which starts as null.
// The JSON work is out of line (ValueCodecs.cpp), so files that only reflect fields do not
// compile the JSON library.
template <class M, class Enable = void>
struct Codec;

template <class M>
concept Numeric = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;

template <>
struct Codec<bool> {
    static void Write(bool v, Json& out, const WriteContext&);
    static void Read(bool& v, const Json& j, LoadContext& ctx);
};

// Defined for every standard integer and floating type (ValueCodecs.cpp).
template <Numeric M>
struct Codec<M> {
    static void Write(M v, Json& out, const WriteContext&);
    static void Read(M& v, const Json& j, LoadContext& ctx);
};

// An enumeration's names with their numbers; empty for an enumeration without names.
using EnumNumberNames = std::vector<EnumName<int>>;
void WriteEnum(int value, const EnumNumberNames& names, Json& out);
// The number read from a name or a number; nullopt (logged) when it is none of them.
std::optional<int> ReadEnum(const Json& j, const EnumNumberNames& names, LoadContext& ctx);

template <class M>
    requires std::is_enum_v<M>
struct Codec<M> {
    static const EnumNumberNames& Names() {
        static const EnumNumberNames names = [] {
            EnumNumberNames list;
            if constexpr (NamedEnum<M>)
                for (const auto& n : NamesOf(M{})) list.push_back({int(n.value), n.name});
            return list;
        }();
        return names;
    }
    static void Write(M v, Json& out, const WriteContext&) { WriteEnum(int(v), Names(), out); }
    static void Read(M& v, const Json& j, LoadContext& ctx) {
        if (const std::optional<int> n = ReadEnum(j, Names(), ctx)) v = M(*n);
    }
};

template <>
struct Codec<std::string> {
    static void Write(const std::string& v, Json& out, const WriteContext&);
    static void Read(std::string& v, const Json& j, LoadContext& ctx);
};

// Defined for vec2, vec3 and vec4 (ValueCodecs.cpp).
template <class V>
struct VectorCodec {
    static void Write(const V& v, Json& out, const WriteContext&);
    static void Read(V& v, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<glm::vec2> : VectorCodec<glm::vec2> {};
template <>
struct Codec<glm::vec3> : VectorCodec<glm::vec3> {};
template <>
struct Codec<glm::vec4> : VectorCodec<glm::vec4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<glm::quat> {
    static void Write(const glm::quat& q, Json& out, const WriteContext& ctx);
    static void Read(glm::quat& q, const Json& j, LoadContext& ctx);
};

// Array access for the element-wise codecs.
void MakeEmptyArray(Json& out);
Json& AppendNull(Json& array);
// The array's size; nullopt (logged) when `j` is no array.
std::optional<std::size_t> ArraySize(const Json& j, LoadContext& ctx);
const Json& ArrayElement(const Json& j, std::size_t index);

template <class E>
struct Codec<std::vector<E>> {
    static void Write(const std::vector<E>& v, Json& out, const WriteContext& ctx) {
        MakeEmptyArray(out);
        for (const E& e : v) Codec<E>::Write(e, AppendNull(out), ctx);
    }
    static void Read(std::vector<E>& v, const Json& j, LoadContext& ctx) {
        const std::optional<std::size_t> size = ArraySize(j, ctx);
        if (!size) return;
        // Sized first: deferred references keep element addresses.
        v.assign(*size, E{});
        for (std::size_t i = 0; i < *size; ++i) Codec<E>::Read(v[i], ArrayElement(j, i), ctx);
    }
};

// Reference to a scene object or to a component (found on the referenced object by type),
// written as null or the path of `target`.
void WriteReference(const GameObject* target, Json& out, const WriteContext& ctx);
// False when `j` is null or (logged) no reference; otherwise its path and the component type
// it names (null if none), pointing into `j`, which outlives the load's deferred resolution.
bool ReadReference(const Json& j, const std::string*& path, const std::string*& component, LoadContext& ctx);

template <class T>
struct Codec<Ref<T>> {
    static void Write(const Ref<T>& r, Json& out, const WriteContext& ctx);
    static void Read(Ref<T>& r, const Json& j, LoadContext& ctx);
};

// Shared data assets by name: null or the name of the asset.
void WriteAssetName(const Asset* asset, Json& out);
// False (logged) when `j` is neither null nor a name; otherwise `out` is the asset or nullptr.
bool ReadAssetName(const Json& j, const TypeInfo* type, LoadContext& ctx, Asset*& out);

template <class T>
    requires std::is_base_of_v<Asset, T>
struct Codec<T*> {
    static void Write(T* a, Json& out, const WriteContext&) { WriteAssetName(a, out); }
    static void Read(T*& a, const Json& j, LoadContext& ctx) {
        Asset* found = nullptr;
        if (ReadAssetName(j, TypeOf(typeid(T)), ctx, found)) a = static_cast<T*>(found);
    }
};

// Plain records that list their fields with `static void Reflect(Fields<R>&)`.
template <class R>
class Fields;
struct FieldInfo;
const std::vector<FieldInfo>& RecordFieldsOf(std::type_index type, void (*reflect)(std::vector<FieldInfo>&));
void WriteRecord(const void* record, const std::vector<FieldInfo>& fields, Json& out, const WriteContext& ctx);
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
    static void Write(const R& r, Json& out, const WriteContext& ctx) { WriteRecord(&r, List(), out, ctx); }
    static void Read(R& r, const Json& j, LoadContext& ctx) { ReadRecord(&r, List(), j, ctx); }
};

}  // namespace gf
