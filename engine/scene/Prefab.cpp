/*
 * Converts a Prefab to and from JSON; a template name takes precedence over a live object.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/Json.h"

namespace gf {

void Codec<Prefab>::Write(const Prefab& p, Json& out, const WriteContext& ctx) {
    if (!p.templateName.empty()) out = Json{{"template", p.templateName}};
    else WriteReference(p.object.get(), out, ctx);
}

void Codec<Prefab>::Read(Prefab& p, const Json& j, LoadContext& ctx) {
    // Reset first, so null gives an empty Prefab and no earlier template or object lingers.
    p = Prefab();
    if (j.is_null()) return;
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        p.templateName = j["template"].get<std::string>();
        return;
    }
    Codec<Ref<GameObject>>::Read(p.object, j, ctx);
}

}  // namespace gf
