/*
 * Actions pair a target object with one of its registered operations and, optionally, a fixed
 * argument. Reading checks the shape of each entry at once but defers finding its target, because
 * the object it names may not exist yet; the deferred step appends the finished action through
 * Add. Invoke then runs the stored actions in order, looking at the target again before each call.
 * Writing turns live targets back into paths or asset names and drops actions whose target is
 * gone.
 */
#include "engine/scene/ActionList.h"

#include "engine/core/Guarded.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace gf {

// Keeps the address of `operation` rather than a copy, so the descriptor must outlive the list.
// The description starts as the bare operation name; Read replaces it with the full path.
void ActionList::Add(Object& target, const OperationInfo& operation, Arg arg, bool hasArg) {
    actions_.push_back({Ref<Object>(&target), &operation, std::move(arg), hasArg, operation.name});
}

void ActionList::Invoke(const Arg& callerArg) const {
    // Copy: an action may change the list's owner (a button destroying its screen).
    const std::vector<Action> actions = actions_;
    // Each target is fetched just before its own call, so one destroyed by an earlier action in
    // the same run is noticed here and skipped.
    for (const Action& a : actions) {
        Object* target = a.target.get();
        if (!target || !a.operation) {
            log::Warn("action {} skipped: its target no longer exists", a.description);
            continue;
        }
        // A stored argument wins over the caller's; callerArg is used only when the action was
        // bound without one.
        Guarded([&] { a.operation->call(*target, a.hasArg ? a.arg : callerArg); },
                [&] { return "action " + a.description; });
    }
}

void Codec<ActionList>::Write(const ActionList& list, Json& out, const WriteContext& ctx) {
    out = Json::array();
    for (const Action& a : list.actions()) {
        Object* target = a.target.get();
        if (!target || !a.operation) continue;
        // With neither cast succeeding, the entry would carry only its operation, so a target is
        // expected to be a component or an asset.
        Json entry;
        if (auto* c = dynamic_cast<Component*>(target)) {
            // The component is stored as its object's path plus a type name. When a subtree is
            // being copied, ReferencePath gives an index path instead, so the copy's action points
            // at the copy's own object.
            entry["target"] = ReferencePath(&c->gameObject(), ctx);
            entry["component"] = c->TypeName();
        } else if (auto* asset = dynamic_cast<Asset*>(target)) {
            entry["asset"] = asset->assetName();
        }
        entry["op"] = a.operation->name;
        // Without a fixed argument the key is left out altogether, since Read takes its mere
        // presence as hasArg.
        if (a.hasArg) {
            if (const Ref<Object>* r = std::get_if<Ref<Object>>(&a.arg)) {
                // An object argument is written as a path like the target, so it too follows a
                // copied subtree.
                auto* go = dynamic_cast<GameObject*>(r->get());
                entry["arg"] = go ? Json(ReferencePath(go, ctx)) : Json(nullptr);
            } else {
                entry["arg"] = ArgToJson(a.arg);
            }
        }
        out.push_back(std::move(entry));
    }
}

void Codec<ActionList>::Read(ActionList& list, const Json& j, LoadContext& ctx) {
    // Reading replaces what the list held, so a value that is not an array leaves it empty.
    list = ActionList();
    if (!j.is_array()) {
        ctx.Error("an action list must be an array");
        return;
    }
    for (const Json& entry : j) {
        if (!entry.is_object() || !entry.contains("op") || !entry["op"].is_string()) {
            ctx.Error("an action needs an \"op\"");
            continue;
        }
        // The step keeps references to `list` and `entry`, so neither may move or die before
        // RunDeferred. Steps run in the order they were deferred, which keeps the actions in file
        // order; one that fails adds nothing and leaves the others alone.
        ctx.Defer([&list, &entry](LoadContext& c) {
            const std::string op = entry["op"].get<std::string>();
            Object* target = nullptr;
            std::string where;
            if (entry.contains("asset")) {
                where = entry["asset"].is_string() ? entry["asset"].get<std::string>() : "?";
                target = AssetDatabase::Instance().Get(where);
                if (!target) {
                    c.Error("action target asset '" + where + "' is missing");
                    return;
                }
            } else {
                // A missing target means ".", which in a template is its root.
                const std::string path = entry.value("target", std::string("."));
                const std::string type = entry.value("component", std::string());
                where = path + "." + type;
                GameObject* go = c.ResolveObject(path);
                if (!go) {
                    c.Error("dangling reference '" + path + "' in an action");
                    return;
                }
                const TypeInfo* info = Registry::Instance().Find(type);
                if (!info) {
                    c.Error("unknown component type '" + type + "' in an action");
                    return;
                }
                target = FindComponentByType(*go, *info);
                if (!target) {
                    c.Error("'" + path + "' has no component " + type + " for an action");
                    return;
                }
            }
            const TypeInfo* info = nullptr;
            // The operation is looked up on the found object's own type, which may derive from the
            // type the file names.
            if (auto* comp = dynamic_cast<Component*>(target)) info = comp->type();
            else if (auto* asset = dynamic_cast<Asset*>(target)) info = asset->type();
            const OperationInfo* operation = info ? info->FindOperation(op) : nullptr;
            if (!operation) {
                c.Error("unknown operation '" + op + "' of " + (info ? info->name : where));
                return;
            }
            Arg arg;
            // An "arg" of null still counts as present and goes through ArgFromJson.
            bool hasArg = entry.contains("arg");
            if (hasArg) {
                std::string error;
                if (!ArgFromJson(entry["arg"], operation->arg, arg, &c, error)) {
                    c.Error("action " + op + ": " + error);
                    return;
                }
            }
            list.Add(*target, *operation, std::move(arg), hasArg);
            // For example "Canvas/Hud.GamePlayUIManager.Next" for a component, or
            // "LevelNumber.SetValue" for an asset.
            list.actions().back().description = where + "." + op;
        });
    }
}

}  // namespace gf
