#pragma once
// The component registry: for each component and shared-asset type, its name, factory,
// fields (read from and written to JSON) and bindable operations (for action lists,
// delayed calls and the driver). Register types with
//
//   static void Reflect(TypeBuilder<Lamp>& t) { t.Field("range", &Lamp::range).Op("Toggle", &Lamp::Toggle); }
//   Registry::Instance().Add<Lamp>("Lamp");
//
// Plain records used as field values declare `static void Reflect(Fields<Rec>& f)`.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/scene/Object.h"

namespace gf {

class GameObject;
class Component;
class Asset;
struct LoadContext;
struct WriteContext;

// Argument of a bound operation.
using Arg = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;
enum class ArgKind { None, Int, Float, String, Bool, Object };

struct FieldInfo {
    std::string name;
    // Writes the field's value into `out` (null before).
    std::function<void(const void* owner, Json& out, const WriteContext& ctx)> write;
    std::function<void(void* owner, const Json& value, LoadContext& ctx)> read;
    // Where the field lives inside a component or asset (empty for plain records).
    std::function<const void*(const Object& owner)> address;

    // The field's value as written.
    Json ToJson(const void* owner, const WriteContext& ctx) const;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object& target, const Arg& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isAsset = false;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Object>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Both look through the base types too.
    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
    // Every field from the base type down, in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    // The field of `owner` (of this type) stored at `member`; nullptr when none is. Lets a
    // component name one of its own fields in a message without spelling it out again.
    const FieldInfo* FieldAt(const Object& owner, const void* member) const;
};

// Logs that a type named its base before the base was registered (its fields would be lost).
void ReportMissingBase(const std::string& typeName);

// Converts a JSON argument to the kind an operation takes; false when it cannot.
bool ArgFromJson(const Json& value, ArgKind kind, Arg& out, LoadContext* ctx, std::string& error);
Json ArgToJson(const Arg& arg);

template <class T>
class Fields;
template <class T>
class TypeBuilder;

class Registry {
public:
    static Registry& Instance();

    template <class T>
    TypeInfo& Add(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // Looked up by string_view without making a string (every component of every load).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace gf

#include "engine/scene/FieldCodecs.h"

namespace gf {

template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldInfo>& out) : out_(out) {}

    template <class M>
    Fields& Field(const char* name, M T::*member) {
        out_.push_back(FieldInfo{
            name,
            [member](const void* owner, Json& out, const WriteContext& ctx) {
                Codec<M>::Write(static_cast<const T*>(owner)->*member, out, ctx);
            },
            [member](void* owner, const Json& value, LoadContext& ctx) {
                Codec<M>::Read(static_cast<T*>(owner)->*member, value, ctx);
            },
            {}});
        return *this;
    }

private:
    std::vector<FieldInfo>& out_;
};

namespace detail {
template <class A>
constexpr ArgKind KindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else return ArgKind::Object;
}
// The components of a GameObject as Objects; empty for anything else.
std::vector<Object*> ComponentsOf(Object* object);

template <class A>
decltype(auto) Unpack(const Arg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_pointer_v<D>) {
        const Ref<Object>* r = std::get_if<Ref<Object>>(&arg);
        Object* object = r ? r->get() : nullptr;
        if (D direct = dynamic_cast<D>(object)) return direct;
        // An object path given to an operation that takes a component: that object's one.
        for (Object* c : ComponentsOf(object))
            if (D found = dynamic_cast<D>(c)) return found;
        return static_cast<D>(nullptr);
    } else {
        const D* v = std::get_if<D>(&arg);
        return v ? *v : D{};
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Owners of component and asset fields are passed as Object* (in the void*). A member
    // of a class T derives from counts as T's own (a shared base that is no registered type).
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(const char* name, M C::*member) {
        info_.fields.push_back(FieldInfo{
            name,
            [member](const void* owner, Json& out, const WriteContext& ctx) {
                Codec<M>::Write(static_cast<const T*>(static_cast<const Object*>(owner))->*member, out, ctx);
            },
            [member](void* owner, const Json& value, LoadContext& ctx) {
                Codec<M>::Read(static_cast<T*>(static_cast<Object*>(owner))->*member, value, ctx);
            },
            [member](const Object& owner) -> const void* { return &(static_cast<const T&>(owner).*member); }});
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        info_.base = Registry::Instance().Find<B>();
        if (!info_.base) ReportMissingBase(info_.name);
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Op(const char* name, void (C::*fn)()) {
        info_.operations.push_back({name, ArgKind::None, [fn](Object& o, const Arg&) { (static_cast<T&>(o).*fn)(); }});
        return *this;
    }
    template <class A, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Op(const char* name, void (C::*fn)(A)) {
        info_.operations.push_back({name, detail::KindOf<A>(), [fn](Object& o, const Arg& arg) {
                                        (static_cast<T&>(o).*fn)(detail::Unpack<A>(arg));
                                    }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
TypeInfo& Registry::Add(std::string name) {
    if (const TypeInfo* existing = Find<T>()) return const_cast<TypeInfo&>(*existing);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    info->isAsset = std::is_base_of_v<Asset, T>;
    if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::unique_ptr<Object>(new T()); };
    TypeInfo& added = Insert(std::move(info));
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        TypeBuilder<T> builder(added);
        T::Reflect(builder);
    }
    return added;
}

}  // namespace gf
