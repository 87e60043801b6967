/*
 * Keeps one object per asset name and loads it from its JSON file when it is first asked for. Get
 * answers from the map if it can; otherwise it checks the file's type, creates the object,
 * registers it and reads its fields, then runs the deferred steps and OnLoaded. The map owns the
 * objects, and callers hold plain pointers.
 */
#include "engine/scene/Asset.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"

namespace gf {

AssetDatabase& AssetDatabase::Instance() {
    static AssetDatabase db;
    return db;
}

Asset* AssetDatabase::Find(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second.get();
}

Asset* AssetDatabase::Add(const std::string& name, std::unique_ptr<Asset> asset, const TypeInfo* type) {
    asset->name_ = name;
    asset->type_ = type;
    Asset* raw = asset.get();
    // Assigning would destroy an asset already stored under this name, so callers look the name up
    // first, as Get and Create do.
    assets_[name] = std::move(asset);
    return raw;
}

Asset* AssetDatabase::Get(const std::string& name, const TypeInfo* expected) {
    if (Asset* existing = Find(name)) {
        if (expected && (!existing->type() || !existing->type()->IsA(*expected))) {
            log::Error("shared data asset '{}' is a {}, not a {}", name, existing->type() ? existing->type()->name : "?", expected->name);
            return nullptr;
        }
        return existing;
    }
    const std::string dataFile = "data/" + name + ".json";
    const std::string file = assets::Describe(dataFile);
    std::optional<Json> j = assets::ReadJson(dataFile);
    if (!j) return nullptr;
    if (!j->is_object() || !(*j).contains("type") || !(*j)["type"].is_string()) {
        log::Error("{}: a shared data asset needs a \"type\"", file);
        return nullptr;
    }
    const TypeInfo* type = Registry::Instance().Find((*j)["type"].get<std::string>());
    // The isAsset check is what makes the static_cast to Asset below valid.
    if (!type || !type->isAsset || !type->create) {
        log::Error("{}: unknown shared data asset type '{}'", file, (*j)["type"].get<std::string>());
        return nullptr;
    }
    if (expected && !type->IsA(*expected)) {
        log::Error("{}: asset '{}' is a {}, not a {}", file, name, type->name, expected->name);
        return nullptr;
    }
    std::unique_ptr<Object> made = type->create();
    // Registered before its fields are read, so assets that refer to each other in a circle find
    // this one instead of loading it again without end. Such a lookup can see it half filled.
    Asset* asset = Add(name, std::unique_ptr<Asset>(static_cast<Asset*>(made.release())), type);
    // This context has no world and no root, so a path to a scene object resolves to nullptr here.
    LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = name;
    if (j->contains("fields")) {
        const Json& fields = (*j)["fields"];
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = type->FindField(it.key());
            if (!f) {
                ctx.Error("unknown field '" + it.key() + "' of " + type->name);
                continue;
            }
            // Names the field in messages; Defer copies it, so late errors name it as well.
            ctx.field = {type->name, f->name};
            f->read(static_cast<Object*>(asset), it.value(), ctx);
            ctx.field = {};
        }
    }
    // Must come before OnLoaded, which may then rely on resolved references, and while `j` is
    // alive, because steps may point into it.
    ctx.RunDeferred();
    asset->OnLoaded();
    return asset;
}

void AssetDatabase::Clear() { assets_.clear(); }

}  // namespace gf
