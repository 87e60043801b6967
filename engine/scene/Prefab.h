#pragma once
// A template to copy into the scene: a template file (assets/templates/<name>.json) or a
// live object of the scene. JSON: {"template": "BottleBurst"} or an object path.
#include <string>

#include "engine/scene/GameObject.h"

namespace gf {

struct Prefab {
    std::string templateName;
    Ref<GameObject> object;

    bool empty() const { return templateName.empty() && !object; }
};

template <>
struct Codec<Prefab> {
    static void Write(const Prefab& p, Json& out, const WriteContext& ctx);
    static void Read(Prefab& p, const Json& j, LoadContext& ctx);
};

}  // namespace gf
