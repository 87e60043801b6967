#include "engine/scene/Prefab.h"

namespace gf {

Json Codec<Prefab>::Write(const Prefab& p, const WriteContext& ctx) {
    if (!p.templateName.empty()) return Json{{"template", p.templateName}};
    if (p.object) return ReferencePath(p.object.get(), ctx);
    return nullptr;
}

void Codec<Prefab>::Read(Prefab& p, const Json& j, LoadContext& ctx) {
    p = Prefab();
    if (j.is_null()) return;
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        p.templateName = j["template"].get<std::string>();
        return;
    }
    Codec<Ref<GameObject>>::Read(p.object, j, ctx);
}

}  // namespace gf
