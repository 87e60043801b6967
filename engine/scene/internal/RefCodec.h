#pragma once
// Reading and writing Ref fields; needs GameObject and Component complete.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace gf {

template <class T>
Json Codec<Ref<T>>::Write(const Ref<T>& r, const WriteContext& ctx) {
    if (!r) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        return ReferencePath(r.get(), ctx);
    } else {
        return ReferencePath(&static_cast<const Component*>(r.get())->gameObject(), ctx);
    }
}

template <class T>
void Codec<Ref<T>>::Read(Ref<T>& r, const Json& j, LoadContext& ctx) {
    r.reset();
    if (j.is_null()) return;
    std::string path, component;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        path = j["path"].get<std::string>();
        if (j.contains("component") && j["component"].is_string()) component = j["component"].get<std::string>();
    } else {
        ctx.Error("expected an object path");
        return;
    }
    ctx.Defer([&r, path, component](LoadContext& c) {
        GameObject* go = c.ResolveObject(path);
        if (!go) {
            c.Error("dangling reference '" + path + "'");
            return;
        }
        if constexpr (std::is_base_of_v<GameObject, T>) {
            r = go;
        } else {
            T* found = component.empty() ? go->GetComponent<T>() : dynamic_cast<T*>(go->GetComponent(component));
            if (!found) {
                const TypeInfo* want = TypeOf(typeid(T));
                c.Error("'" + path + "' has no component " + (component.empty() ? (want ? want->name : "of the field's type") : component));
                return;
            }
            r = found;
        }
    });
}

}  // namespace gf
