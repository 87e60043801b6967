/*
 * Turns references into paths and back, and reads and writes plain records field by field. While a
 * file is read, LoadContext tracks the object and field in hand for error messages and queues work
 * that needs objects not yet made; RunDeferred finishes that work under the context it was queued
 * in. ReferencePath and ResolveObject are counterparts: index paths written for a copy are
 * followed back by position, other paths by name.
 */
#include "engine/scene/FieldCodecs.h"

#include <mutex>
#include <utility>
#include <unordered_map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {

void LoadContext::Error(const std::string& message) {
    const std::string at = object ? object->path() : objectPath;
    std::string line = file + ": " + (at.empty() ? std::string("(file)") : at) + ": ";
    if (!field.field.empty()) line += fmt::format("{}.{}: ", field.type, field.field);
    line += message;
    log::Error("{}", line);
    errors.push_back(std::move(line));
}

namespace {
// Follows child positions separated by slashes. With `from` null the first number picks a scene
// root: "3/1" is child 1 of root 3. With `from` set, "/0/2" skips the empty first part and takes
// child 0, then its child 2. An empty path gives `from` itself; a part that is not a number, or an
// index out of range, gives nullptr.
GameObject* ByIndexPath(GameObject* from, const std::vector<GameObject*>* roots, std::string_view rest) {
    GameObject* at = from;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        std::size_t end = rest.find('/', pos);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view part = rest.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        std::size_t index = 0;
        for (char ch : part) {
            if (ch < '0' || ch > '9') return nullptr;
            index = index * 10 + std::size_t(ch - '0');
        }
        if (!at) {
            if (!roots || index >= roots->size()) return nullptr;
            at = (*roots)[index];
        } else {
            at = at->child(index);
            if (!at) return nullptr;
        }
    }
    return at;
}
}  // namespace

GameObject* LoadContext::ResolveObject(const std::string& path) const {
    // The order of these tests matters: "#/0" would also pass the plain '#' test below and be
    // counted from the scene's roots instead of the copy's root.
    if (path.rfind("#/", 0) == 0 || path == "#") return root ? ByIndexPath(root, nullptr, std::string_view(path).substr(1)) : nullptr;
    if (path.rfind('#', 0) == 0) return world ? ByIndexPath(nullptr, &world->roots(), std::string_view(path).substr(1)) : nullptr;
    // A leading slash searches from the scene's roots even while a template is being read.
    if (path.rfind('/', 0) == 0) return world ? world->FindByPath(std::string_view(path).substr(1)) : nullptr;
    if (root) {
        if (path == "." || path.empty()) return root;
        std::string_view rel = path;
        if (rel.rfind("./", 0) == 0) rel.remove_prefix(2);
        return root->Find(rel);
    }
    return world ? world->FindByPath(path) : nullptr;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fn) {
    // The path text is kept only when there is no object; otherwise Error asks the object for its
    // path when a message needs it.
    deferred_.push_back({std::move(fn), object, object ? std::string() : objectPath, field});
}

void LoadContext::RunDeferred() {
    // A deferred step may defer more (nested records); run until none is left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first, because a step that defers another grows the vector and may move its
        // elements while this one is running.
        Deferred step = std::move(deferred_[i]);
        const GameObject* savedObject = std::exchange(object, step.object);
        std::string savedPath = std::exchange(objectPath, std::move(step.objectPath));
        const FieldBeingRead savedField = std::exchange(field, step.field);
        step.fn(*this);
        object = savedObject;
        objectPath = std::move(savedPath);
        field = savedField;
    }
    deferred_.clear();
}

namespace {
// Climbs from target to stop, collecting positions, then writes them in reverse. For child 1 of
// root 3 with no stop it collects 1, 3 and gives "/3/1". When target is stop the result is empty.
std::string IndexPath(const GameObject* target, const GameObject* stop) {
    std::vector<int> indexes;
    const GameObject* at = target;
    while (at && at != stop) {
        if (at->parent()) {
            indexes.push_back(at->siblingIndex());
        } else {
            // A root has no parent to hold its sibling index here, so its position is searched for
            // in the world's list.
            const auto& roots = at->world().roots();
            int i = 0;
            for (; i < int(roots.size()); ++i)
                if (roots[std::size_t(i)] == at) break;
            indexes.push_back(i);
        }
        at = at->parent();
    }
    std::string out;
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) out += "/" + std::to_string(*it);
    return out;
}

bool IsInside(const GameObject* target, const GameObject* root) {
    for (const GameObject* at = target; at; at = at->parent())
        if (at == root) return true;
    return false;
}
}  // namespace

std::string ReferencePath(const GameObject* target, const WriteContext& ctx) {
    // A target inside the copy gives "#/0/2", or "#" for the copied root itself. One outside loses
    // its leading slash and becomes "#3/1", which ResolveObject counts from the scene's roots.
    if (ctx.copyRoot) {
        if (IsInside(target, ctx.copyRoot)) return "#" + IndexPath(target, ctx.copyRoot);
        return "#" + IndexPath(target, nullptr).substr(1);
    }
    return target->path();
}

Component* FindComponentByType(GameObject& object, const TypeInfo& type) {
    // The first match in component order wins, and a derived type counts as a match.
    for (const auto& c : object.components())
        if (c->type() && c->type()->IsA(type)) return c.get();
    return nullptr;
}

Asset* FindAssetForField(const std::string& name, const TypeInfo* type, LoadContext& ctx) {
    Asset* asset = AssetDatabase::Instance().Get(name, type);
    if (!asset) ctx.Error("missing shared data asset '" + name + "'");
    return asset;
}

const std::vector<FieldInfo>& RecordFieldsOf(std::type_index type, void (*reflect)(std::vector<FieldInfo>&)) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::unique_ptr<std::vector<FieldInfo>>> lists;
    // The lock is held while reflect runs, so reflect must only list fields and never ask for
    // another record's list. Lists are built once per type and not removed, so the returned
    // reference stays valid.
    std::lock_guard lock(mutex);
    auto& slot = lists[type];
    if (!slot) {
        slot = std::make_unique<std::vector<FieldInfo>>();
        reflect(*slot);
    }
    return *slot;
}

void WriteRecord(const void* record, const std::vector<FieldInfo>& fields, Json& out, const WriteContext& ctx) {
    out = Json::object();
    for (const FieldInfo& f : fields) f.write(record, out[f.name], ctx);
}

// Walks the keys of the JSON, not the fields, so a field the file leaves out keeps the value it
// had. An unknown key is reported and the rest are still read.
void ReadRecord(void* record, const std::vector<FieldInfo>& fields, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a record object");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == it.key()) field = &f;
        if (!field) {
            ctx.Error("unknown record field '" + it.key() + "'");
            continue;
        }
        field->read(record, it.value(), ctx);
    }
}

}  // namespace gf
