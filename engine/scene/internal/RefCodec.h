/*
 * Saves a Ref as a reference to a game object, and for a component Ref that is the object the
 * component sits on. Read clears the field and defers the lookup, which then resolves the object
 * and, where needed, its component.
 */
#pragma once
// Reading and writing Ref fields; needs GameObject and Component complete.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace gf {

template <class T>
void Codec<Ref<T>>::Write(const Ref<T>& r, Json& out, const WriteContext& ctx) {
    if constexpr (std::is_base_of_v<GameObject, T>) {
        WriteReference(r.get(), out, ctx);
    } else {
        WriteReference(r ? &static_cast<const Component*>(r.get())->gameObject() : nullptr, out, ctx);
    }
}

template <class T>
void Codec<Ref<T>>::Read(Ref<T>& r, const Json& j, LoadContext& ctx) {
    r.reset();
    const std::string* path = nullptr;
    const std::string* component = nullptr;
    if (!ReadReference(j, path, component, ctx)) return;
    // The field is held by reference and both strings by pointer, so all three must stay in place
    // until the deferred lookup runs.
    ctx.Defer([&r, path, component](LoadContext& c) {
        GameObject* go = c.ResolveObject(*path);
        if (!go) {
            c.Error("dangling reference '" + *path + "'");
            return;
        }
        if constexpr (std::is_base_of_v<GameObject, T>) {
            r = go;
        } else {
            // A named component of another type fails the cast and is reported like a missing one.
            T* found = component ? dynamic_cast<T*>(go->GetComponent(*component)) : go->GetComponent<T>();
            if (!found) {
                const TypeInfo* want = TypeOf(typeid(T));
                c.Error("'" + *path + "' has no component " + (component ? *component : want ? want->name : "of the field's type"));
                return;
            }
            r = found;
        }
    });
}

}  // namespace gf
