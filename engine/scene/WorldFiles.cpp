// Scene and template files: reading objects into the world, writing them back, copying.
//
// Object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
//          "scale", "components": [{"type": "Text", "enabled": true, <field>: <value>...}],
//          "children": [...]}
// or an instance of a template file: {"template": "Bottle", <any key above as override>};
// an instance's "components" entries set fields on the template's components of that
// type (or add the component), its "children" are added under the copy. Field values are
// as FieldCodecs.h writes them: engine enumerations by name ("MiddleCenter"; an older
// file's integer is still read).
#include <SDL_thread.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {

// The pointer refers to an entry of templateCache_, an unordered_map, so adding further templates
// does not move it. BuildTemplateInstance relies on this: it holds the pointer while nested
// templates are read into the same map.
const Json* World::TemplateJson(const std::string& name) {
    auto it = templateCache_.find(name);
    if (it != templateCache_.end()) return &it->second;
    std::optional<Json> j = assets::ReadJson("templates/" + name + ".json");
    // A failed read leaves no cache entry, so the next request for the name tries the file again.
    if (!j) return nullptr;
    return &templateCache_.emplace(name, std::move(*j)).first->second;
}

namespace {

// Objects nested deeper than this (children, or templates inside templates) are skipped.
constexpr int kMaxObjectDepth = 64;

// A key that is present but not a string counts as missing and gives the fallback.
std::string StringOr(const Json& j, const char* key, std::string fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

// One pass over the keys: a misspelt one would otherwise be dropped without a word.
void World::ApplyObjectFields(GameObject& go, const Json& j, LoadContext& ctx) {
    // The name is taken ahead of the loop, so an error raised for another key finds ctx.object
    // already named, whatever the order of the keys. The loop's own "name" branch only reports a
    // wrong type.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) go.name = it->get_ref<const std::string&>();
    ctx.object = &go;
    glm::vec3 v;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view key = it.key();  // compared by length first, unlike a std::string with a literal
        const Json& value = it.value();
        if (key == "name") {
            if (!value.is_string()) ctx.Error("\"name\" must be a string");
        } else if (key == "tag") {
            if (value.is_string()) go.tag = value.get_ref<const std::string&>();
            else ctx.Error("\"tag\" must be a string");
        } else if (key == "layer") {
            if (value.is_number_integer()) go.layer = value.get<int>();
            else ctx.Error("\"layer\" must be an integer");
        } else if (key == "active") {
            // Written straight to the field, so no callback runs here; RefreshActive later works
            // out the state in the hierarchy.
            if (value.is_boolean()) go.activeSelf_ = value.get<bool>();
            else ctx.Error("\"active\" must be true or false");
        } else if (key == "position") {
            // A value of the wrong form leaves the old one standing: the default on a plain
            // object, the template's on an instance.
            if (FromJson(value, v)) go.transform().localPosition = v;
            else ctx.Error("\"position\" must be [x, y, z]");
        } else if (key == "rotation") {
            if (FromJson(value, v)) go.transform().SetLocalEulerAngles(v);
            else ctx.Error("\"rotation\" must be Euler angles [x, y, z]");
        } else if (key == "scale") {
            // A single number scales all axes alike: 2 becomes (2, 2, 2).
            if (FromJson(value, v)) go.transform().localScale = v;
            else if (value.is_number()) go.transform().localScale = glm::vec3(value.get<float>());
            else ctx.Error("\"scale\" must be [x, y, z]");
        } else if (key != "components" && key != "children" && key != "template") {
            // "components", "children" and "template" get past this check because BuildObject and
            // BuildTemplateInstance read them.
            ctx.Error(fmt::format("unknown object key '{}'", key));
        }
    }
}

// With overrideExisting false, each valid entry asks for a new component, so two "Text" entries
// ask for two. With it true, an entry first looks for a component of its type on the object and
// adds one only when there is none. Fields an entry does not name keep their values. A bad entry
// or field is reported and skipped, and the rest still apply.
void World::ApplyComponents(GameObject& go, const Json& list, LoadContext& ctx, bool overrideExisting) {
    if (!list.is_array()) {
        ctx.Error("\"components\" must be an array");
        return;
    }
    for (const Json& entry : list) {
        // An entry that is not an object yields end() here, so the next test covers both that case
        // and a missing "type".
        const auto typeEntry = entry.is_object() ? entry.find("type") : entry.end();
        if (typeEntry == entry.end() || !typeEntry->is_string()) {
            ctx.Error("a component needs a \"type\"");
            continue;
        }
        const std::string& typeName = typeEntry->get_ref<const std::string&>();
        const TypeInfo* type = Registry::Instance().Find(typeName);
        // Asset types sit in the same registry as components but cannot be attached to an object.
        if (!type || type->isAsset) {
            ctx.Error("unknown component type '" + typeName + "'");
            continue;
        }
        Component* c = overrideExisting ? FindComponentByType(go, *type) : nullptr;
        if (!c) c = go.AddComponent(*type);
        if (!c) continue;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string_view key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                if (it->is_boolean()) c->enabled_ = it->get<bool>();
                else ctx.Error("\"enabled\" must be true or false");
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                ctx.Error(fmt::format("unknown field '{}' of {}", key, typeName));
                continue;
            }
            // The type and field names are in the context only while this field is read, so later
            // errors are not tied to it.
            ctx.field = {type->name, field->name};
            field->read(static_cast<Object*>(c), it.value(), ctx);
            ctx.field = {};
        }
    }
}

// Builds one object and, through recursion, its subtree. A null result means that the object and
// everything below it was skipped, with the reason in ctx. No creation callbacks run here: the
// caller runs the deferred work and then RefreshActive on the top object.
GameObject* World::BuildObject(const Json& j, LoadContext& ctx, GameObject* parent) {
    if (!j.is_object()) {
        ctx.Error("an object must be a JSON object");
        return nullptr;
    }
    // The top object is at depth 0, so depths 0 to 63 are built and a child at depth 64 is
    // refused.
    if (ctx.depth >= kMaxObjectDepth) {
        ctx.Error(fmt::format("objects nest deeper than {} levels; the deeper ones are skipped", kMaxObjectDepth));
        return nullptr;
    }
    GameObject* go = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        go = BuildTemplateInstance(j, ctx, parent);
        if (!go) return nullptr;
    } else {
        go = NewObject("GameObject", parent);
        ApplyObjectFields(*go, j, ctx);
        // Recorded before its children are built, so a parent stands ahead of its descendants in
        // the list.
        ctx.created.push_back(go);
        if (auto c = j.find("components"); c != j.end()) ApplyComponents(*go, *c, ctx, false);
    }
    // This serves instances too: the template's own children were built inside
    // BuildTemplateInstance, and the instance's extra ones follow under the same copy.
    if (auto kids = j.find("children"); kids != j.end()) {
        if (!kids->is_array()) {
            ctx.Error("\"children\" must be an array");
        } else {
            ++ctx.depth;
            for (const Json& child : *kids) {
                BuildObject(child, ctx, go);
                // Building the child pointed ctx.object at it. Pointing it back ties an error in
                // the next entry, such as one that is not an object, to this parent.
                ctx.object = go;
            }
            --ctx.depth;
        }
    }
    return go;
}

// Builds the template in a context of its own, then lays the instance's keys over the result using
// the outer context. BuildObject adds the instance's "children" afterwards.
GameObject* World::BuildTemplateInstance(const Json& j, LoadContext& ctx, GameObject* parent) {
    const std::string name = StringOr(j, "template", "");
    // The chain holds the templates now being expanded. If A contains B and B contains A, the
    // chain is A, B when the second A is met, and that one is refused. Each expansion has its own
    // copy of the chain, so two sibling instances of one template are fine.
    if (std::find(ctx.templateChain.begin(), ctx.templateChain.end(), name) != ctx.templateChain.end()) {
        ctx.Error("template '" + name + "' includes itself; the inner copy is skipped");
        return nullptr;
    }
    const Json* templateJson = name.empty() ? nullptr : TemplateJson(name);
    if (!templateJson) {
        ctx.Error("missing template '" + name + "'");
        return nullptr;
    }
    LoadContext inner;
    inner.file = "templates/" + name + ".json";
    inner.world = this;
    inner.templateChain = ctx.templateChain;
    inner.templateChain.push_back(name);
    // Depth carries on into the template: for an instance at depth 3, the children of the
    // template's root are at depth 4. Starting from 0 would let nested templates get round the
    // limit.
    inner.depth = ctx.depth;
    GameObject* go = BuildObject(*templateJson, inner, parent);
    if (go) {
        // The template's deferred work runs now, with the copy as root and before the overrides
        // below, so it cannot overwrite a value the instance sets.
        inner.root = go;
        inner.RunDeferred();
    }
    // Passed on before the null test, so the reasons are reported even when the template gave no
    // object.
    for (auto& e : inner.errors) ctx.errors.push_back(e);
    if (!go) return nullptr;
    ctx.created.insert(ctx.created.end(), inner.created.begin(), inner.created.end());
    ApplyObjectFields(*go, j, ctx);
    if (auto c = j.find("components"); c != j.end()) ApplyComponents(*go, *c, ctx, true);
    return go;
}

// Leaves out an empty tag, layer 0 and the active and enabled flags when true. An object made from
// a template is written out in full, with no "template" key. BuildCopy depends on BuildObject
// being able to read this back.
Json World::WriteObject(const GameObject& go, const WriteContext& ctx) const {
    Json j;
    j["name"] = go.name;
    if (!go.tag.empty()) j["tag"] = go.tag;
    if (go.layer) j["layer"] = go.layer;
    if (!go.activeSelf_) j["active"] = false;
    j["position"] = ToJson(go.transform().localPosition);
    j["rotation"] = ToJson(go.transform().localEulerAngles());
    j["scale"] = ToJson(go.transform().localScale);
    Json components = Json::array();
    for (const auto& c : go.components_) {
        if (!c->type() || c->destroyed_) continue;
        Json entry;
        entry["type"] = c->type()->name;
        if (!c->enabled_) entry["enabled"] = false;
        for (const FieldInfo* f : c->type()->AllFields()) f->write(static_cast<const Object*>(c.get()), entry[f->name], ctx);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) j["components"] = std::move(components);
    Json children = Json::array();
    for (const GameObject* child : go.children_) children.push_back(WriteObject(*child, ctx));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

// Deferred work waits until the whole subtree exists, so a reference may point to an object that
// comes later in the JSON. The caller must still call RefreshActive; this lets it place the object
// first.
GameObject* World::InstantiateJson(const Json& objectJson, const std::string& label, GameObject* parent) {
    LoadContext ctx;
    ctx.file = label;
    ctx.world = this;
    GameObject* go = BuildObject(objectJson, ctx, parent);
    if (!go) return nullptr;
    ctx.root = go;
    ctx.RunDeferred();
    return go;
}

// A template name takes precedence over a live object. A live object is copied by writing it to
// JSON and building that again, so state that WriteObject does not write is not carried over.
GameObject* World::BuildCopy(const Prefab& prefab, GameObject* parent) {
    if (!prefab.templateName.empty()) {
        const Json* j = TemplateJson(prefab.templateName);
        if (!j) {
            log::Error("cannot copy missing template '{}'", prefab.templateName);
            return nullptr;
        }
        return InstantiateJson(*j, "templates/" + prefab.templateName + ".json", parent);
    }
    GameObject* original = prefab.object.get();
    if (!original) {
        log::Error("cannot copy an empty template reference");
        return nullptr;
    }
    GameObject* go = InstantiateJson(WriteObject(*original, WriteContext{original}), "copy of " + original->path(), parent);
    // The JSON holds the local pose only. An original at local (1, 0, 0) under an unrotated,
    // unscaled parent at (5, 0, 0) would otherwise be copied to (1, 0, 0) instead of (6, 0, 0).
    // With a parent given, the local pose is kept relative to that parent.
    if (go && !parent) {
        // A copy at the top keeps the original's place in the world.
        go->transform().SetPosition(original->transform().position());
        go->transform().SetRotation(original->transform().rotation());
    }
    return go;
}

GameObject* World::Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* go = BuildCopy(prefab, parent);
    if (go) RefreshActive(*go);
    return go;
}

GameObject* World::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation, GameObject* parent) {
    GameObject* go = BuildCopy(prefab, parent);
    if (!go) return nullptr;
    // Placed before the creation callbacks run, so they see the final pose.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    RefreshActive(*go);
    return go;
}

// Leaves the template name unset, so BuildCopy takes its live-object path.
GameObject* World::Instantiate(GameObject& original, GameObject* parent) {
    Prefab p;
    p.object = &original;
    return Instantiate(p, parent);
}

// ---------------------------------------------------------------- scenes

void World::SetBuildList(std::vector<std::string> sceneFiles) { buildList_ = std::move(sceneFiles); }

// Only one request is held: LoadScene(2) then LoadScene(3) in the same frame loads just 3. The
// index is checked when the load is applied.
void World::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }


// Even when the parse is already kept, the switch waits for ApplyPendingLoads, so the caller is
// never unloaded from under its own call. A bad index returns an operation that is already done
// and failed.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::Error("no scene with build index {} (the build list has {})", buildIndex, sceneCount());
        op->failed = true;
        op->done = true;
        return op;
    }
    PendingAsync pending;
    pending.buildIndex = buildIndex;
    pending.operation = op;
    // The source is taken here: the asset folder is main-thread state.
    const std::shared_ptr<const assets::Source> source = assets::CurrentSource();
    const std::string name = buildList_[std::size_t(buildIndex)];
    // A kept parse is wrapped in a future that is ready at once, so both cases take the same path
    // in ApplyPendingLoads.
    if (std::shared_ptr<const Json> kept = sceneFiles_.Find(*source, name)) {
        std::promise<ParsedFile> ready;
        ready.set_value(ParsedFile{{}, std::nullopt, std::move(kept)});
        pending.parsed = ready.get_future();
    } else {
        // The async policy matters: a deferred task would never report ready to the zero-length
        // wait in ApplyPendingLoads, and the load would never finish. The source and name are
        // captured by value, so the thread does not touch the world.
        pending.parsed = std::async(std::launch::async, [source, name] {
            ParsedFile file = ParsedSceneFiles::Read(*source, name);
            // A failed open leaves SDL's error text in this thread's storage, which SDL
            // frees only for threads it made; this thread ends here.
            SDL_TLSCleanup();
            return file;
        });
    }
    pendingAsync_.push_back(std::move(pending));
    return op;
}

// The entry stays in pendingAsync_ until its parse is ready; ApplyPendingLoads then drops it.
void World::AbandonSceneLoad(const std::shared_ptr<AsyncOperation>& operation) {
    for (PendingAsync& p : pendingAsync_)
        if (p.operation == operation) p.abandoned = true;
    if (!operation) return;
    operation->failed = true;
    operation->done = true;
}

SceneLoadResult World::LoadSceneNow(int buildIndex) {
    if (callDepth_ > 0) {
        // Unloading now would delete the caller and the lists being walked.
        log::Error("scene {} cannot be loaded at once from a callback; it loads at the end of the frame", buildIndex);
        LoadScene(buildIndex);
        return {false, {"deferred to the end of the frame"}};
    }
    // The unload and the new scene's creation callbacks count as calls into components.
    CallingComponents calling(*this);
    return LoadByIndex(buildIndex);
}

// Shared by LoadSceneNow and the queued LoadScene in ApplyPendingLoads.
SceneLoadResult World::LoadByIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::Error("no scene with build index {} (the build list has {})", buildIndex, sceneCount());
        return {false, {"no scene with build index " + std::to_string(buildIndex)}};
    }
    // The temporary shared_ptr lives until the end of this statement, so the JSON outlasts the
    // whole switch, callbacks included.
    return SwitchToScene(buildIndex, SceneFile(buildIndex).get());
}

// The index must already be in range, as LoadByIndex ensures.
std::shared_ptr<const Json> World::SceneFile(int buildIndex) {
    const std::shared_ptr<const assets::Source> source = assets::CurrentSource();
    const std::string& name = buildList_[std::size_t(buildIndex)];
    if (std::shared_ptr<const Json> kept = sceneFiles_.Find(*source, name)) return kept;
    ParsedFile file = ParsedSceneFiles::Read(*source, name);
    sceneFiles_.Keep(file);
    return file.json;
}

// Background loads are applied first, in the order requested, and the LoadScene request last, so
// its scene is the one that remains when both fall in one pass.
void World::ApplyPendingLoads() {
    for (std::size_t i = 0; i < pendingAsync_.size();) {
        PendingAsync& p = pendingAsync_[i];
        if (p.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            // The parser gives no real progress, so the value creeps up by 0.05 a pass and stops
            // at 0.85 after about 17 passes. The switch then sets 0.9, and success 1.
            if (!p.abandoned) p.operation->progress = std::min(0.85f, p.operation->progress + 0.05f);
            ++i;
            continue;
        }
        // Dropped only once ready: destroying the future of a running std::async task blocks until
        // it ends, which would stall the frame.
        if (p.abandoned) {
            pendingAsync_.erase(pendingAsync_.begin() + std::ptrdiff_t(i));
            continue;
        }
        // get() can be called only once. This local also keeps the JSON alive during the switch.
        const ParsedFile file = p.parsed.get();
        sceneFiles_.Keep(file);
        // What is needed is copied out and the entry erased before the switch, since callbacks
        // there may call LoadSceneAsync, which can move the vector's elements and leave p
        // dangling.
        auto op = p.operation;
        const int index = p.buildIndex;
        pendingAsync_.erase(pendingAsync_.begin() + std::ptrdiff_t(i));
        op->progress = 0.9f;
        SceneLoadResult result = SwitchToScene(index, file.json.get());
        // A scene that loaded with errors in its objects counts as failed though it was switched
        // to, and its progress stays at 0.9.
        op->failed = !result.ok;
        op->switched = result.switched;
        if (result.ok) op->progress = 1.0f;
        op->done = true;
    }
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Cleared before loading, so a LoadScene called from the new scene's creation callbacks is
        // kept for the next pass rather than wiped.
        pendingLoad_.reset();
        LoadByIndex(index);
    }
}

void World::UnloadScene() {
    // Walks a copy, so the loop does not depend on roots_ staying unchanged. The keep flag is
    // looked at on roots only: a kept root keeps its whole subtree.
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->keepOnLoad_) Destroy(root);
    // Runs the removal now, not at the end of the frame, so the old objects are gone before the
    // new ones are built.
    RemoveDestroyed();
}

// Readability is checked before anything is unloaded, so a broken file leaves the current scene
// running. A readable file without an "objects" array does replace it, and the result is then
// switched but not ok.
SceneLoadResult World::SwitchToScene(int buildIndex, const Json* scene) {
    const std::string& file = buildList_[std::size_t(buildIndex)];
    if (!scene || !scene->is_object()) {
        log::Error("scene {} ({}) could not be read; the current scene stays", buildIndex, file);
        return {false, {file + ": unreadable"}};
    }
    UnloadScene();
    // Index, name and load time are set before the objects are added, so their creation callbacks
    // already see the new scene. Without a "name" key, a file "scenes/Level1.json" gives "Level1".
    activeScene_ = buildIndex;
    activeSceneName_ = StringOr(*scene, "name", std::filesystem::path(file).stem().string());
    time_.sceneLoadedAt = time_.gameClock;
    SceneLoadResult result = AddSceneJson(*scene, file);
    result.switched = true;
    log::Info("scene {} '{}' loaded", buildIndex, activeSceneName_);
    return result;
}

// All objects share one context, and its deferred work runs after the last is built, so references
// can cross between top-level objects in either direction. Objects that fail are skipped and the
// others stay in the world; a single error is enough to make ok false.
SceneLoadResult World::AddSceneJson(const Json& scene, const std::string& fileLabel) {
    LoadContext ctx;
    ctx.file = fileLabel;
    ctx.world = this;
    std::vector<GameObject*> added;
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) {
        ctx.Error("a scene needs an \"objects\" array");
    } else {
        for (const Json& o : *objects)
            if (GameObject* go = BuildObject(o, ctx, nullptr)) added.push_back(go);
    }
    ctx.RunDeferred();
    // Creation callbacks for every active object before any first frame.
    for (GameObject* go : added) RefreshActive(*go);
    return {ctx.errors.empty(), ctx.errors};
}

}  // namespace gf
