/*
 * Registers the fields of a material and copies materials by way of that registration. Clone
 * writes each field to JSON and reads it back into a new object, so a member left out of Reflect
 * keeps its default in the copy.
 */
#include "engine/render/Material.h"

#include "engine/core/Json.h"
#include "engine/scene/FieldCodecs.h"

namespace gf {

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("textureOffset", &Material::textureOffset)
        .Field("textureScale", &Material::textureScale)
        .Field("glass", &Material::glass)
        .Field("emissive", &Material::emissive)
        .Field("smoothness", &Material::smoothness);
}

std::unique_ptr<Material> Material::Clone() const {
    // Through the registered fields, so a field added to Reflect is copied too.
    auto copy = std::make_unique<Material>();
    const TypeInfo* info = Registry::Instance().Find<Material>();
    // Cloning needs the field list, so the type is registered here if nothing has done so before.
    if (!info) info = &Registry::Instance().Add<Material>("Material");
    WriteContext writing;
    LoadContext reading;
    reading.file = "material copy";
    for (const FieldInfo* field : info->AllFields())
        field->read(static_cast<Object*>(copy.get()), field->ToJson(static_cast<const Object*>(this), writing), reading);
    return copy;
}

const Material& Material::Default() {
    // One object shared by all callers, which is why it is handed out as const.
    static const Material white;
    return white;
}

}  // namespace gf
