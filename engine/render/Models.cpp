/*
 * Hands out shared, read-only models from one cache that lasts as long as the program. Get looks a
 * name up and lets Make build or load it on a miss, while Lathe forms a key from its arguments and
 * builds the mesh directly. Nothing here removes an entry.
 */
#include <fmt/format.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Model.h"

namespace gf::models {
namespace {

std::map<std::string, std::shared_ptr<const Model>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Model>> cache;
    return cache;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string_view tail(suffix);
    // The length test comes first because the unsigned subtraction would wrap round for a name
    // shorter than the suffix.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::shared_ptr<const Model> Make(const std::string& name) {
    auto model = std::make_shared<Model>();
    Mesh mesh;
    // Built-in names are tried before file endings and leave `materials` empty.
    if (shapes::ByName(name, mesh)) {
        model->mesh = std::make_shared<const Mesh>(std::move(mesh));
        return model;
    }
    if (EndsWith(name, ".gltf") || EndsWith(name, ".glb")) {
        std::string error;
        if (LoadGltfAsset("models/" + name, *model, error)) return model;
        log::Error("model '{}': {}", name, error);
        return nullptr;
    }
    if (name == "lathe") log::Error("mesh 'lathe' needs a profile of at least 2 (radius, height) points");
    else log::Error("unknown mesh '{}': not a built-in shape nor a .gltf/.glb file", name);
    return nullptr;
}

}  // namespace

std::shared_ptr<const Model> Get(const std::string& name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    // The stored pointer may be null, for a name that failed earlier.
    if (it != cache.end()) return it->second;
    // Failures are cached too, so a bad name is reported once, not every frame.
    return cache.emplace(name, Make(name)).first->second;
}

std::shared_ptr<const Model> Lathe(const std::vector<glm::vec2>& profile, int segments) {
    std::string key = fmt::format("lathe:{}", segments);
    // Segments and points all go into the key, as in "lathe:24:0.5,0.25:0.25,0.75", so lathes
    // differing in any of them stay separate.
    for (const glm::vec2& p : profile) key += fmt::format(":{},{}", p.x, p.y);
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto model = std::make_shared<Model>();
    model->mesh = std::make_shared<const Mesh>(shapes::Lathe(profile, segments));
    return cache.emplace(key, std::move(model)).first->second;
}

}  // namespace gf::models
