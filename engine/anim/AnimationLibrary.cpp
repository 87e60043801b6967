/*
 * Keeps clips and controllers in two shelves keyed by name and turns the names in component fields
 * into pointers to them. A lookup goes from Codec::Read through ReadByName and FindClip or
 * FindController to Shelf::Find, which reads the JSON asset on the first request only. Items made
 * in code enter the same shelves through Shelf::Add, so later lookups find them without reading an
 * asset.
 */
#include "engine/anim/AnimationLibrary.h"

#include <map>
#include <memory>

#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace gf::anim {
namespace {

// A name read once stays, also as a failure (nullptr), so a missing file is reported once.
template <class T>
struct Shelf {
    std::map<std::string, std::unique_ptr<T>, std::less<>> items;

    const T* Find(const std::string& name, const char* suffix) {
        // A hit may hold nullptr: that name has failed before, or is being read right now.
        if (auto it = items.find(name); it != items.end()) return it->second.get();
        const std::string asset = "anim/" + name + suffix;
        const std::string file = assets::Describe(asset);
        std::unique_ptr<T> made;
        // Stored before reading: a controller's clips are read while it is.
        auto& slot = items[name];
        if (std::optional<Json> j = assets::ReadJson(asset)) {
            std::vector<std::string> errors;
            std::optional<T> read = T::FromJson(*j, name, errors);
            for (const std::string& e : errors) log::Error("{}: {}", file, e);
            if (read) made = std::make_unique<T>(std::move(*read));
        }
        // std::map keeps references to its entries valid through inserts, so slot still holds
        // after nested reads. A failure stores nullptr here.
        slot = std::move(made);
        return slot.get();
    }

    const T* Add(T item) {
        auto& slot = items[item.name];
        // An empty slot left by a failed lookup counts as free and is filled; callers that got
        // nullptr earlier keep it.
        if (slot) {
            log::Error("animation: '{}' exists already; the new one is dropped", item.name);
            return slot.get();
        }
        slot = std::make_unique<T>(std::move(item));
        return slot.get();
    }
};

Shelf<AnimationClip>& Clips() {
    static Shelf<AnimationClip> shelf;
    return shelf;
}

Shelf<AnimatorController>& Controllers() {
    static Shelf<AnimatorController> shelf;
    return shelf;
}

}  // namespace

const AnimationClip* FindClip(const std::string& name) { return Clips().Find(name, ".clip.json"); }
const AnimatorController* FindController(const std::string& name) { return Controllers().Find(name, ".controller.json"); }

const AnimationClip* AddClip(AnimationClip clip) {
    // Finish has to run before the move, since the shelf hands its items out as const.
    clip.Finish();
    return Clips().Add(std::move(clip));
}

const AnimatorController* AddController(AnimatorController controller) { return Controllers().Add(std::move(controller)); }

}  // namespace gf::anim

namespace gf {
namespace {

template <class T>
void ReadByName(const T*& out, const Json& j, LoadContext& ctx, const T* (*find)(const std::string&), const char* what) {
    // Cleared first, so null, a wrong type and an unknown name all leave nullptr. Only null does
    // so without an error, as it is what Write stores for an empty field.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Error(std::string("expected the name of ") + what);
        return;
    }
    out = find(j.get<std::string>());
    if (!out) ctx.Error(std::string("no usable ") + what + " '" + j.get<std::string>() + "'");
}

}  // namespace

void Codec<const AnimationClip*>::Write(const AnimationClip* clip, Json& out, const WriteContext&) {
    if (clip) out = clip->name;
    else out = nullptr;
}

void Codec<const AnimationClip*>::Read(const AnimationClip*& clip, const Json& j, LoadContext& ctx) {
    ReadByName(clip, j, ctx, &anim::FindClip, "animation clip");
}

void Codec<const AnimatorController*>::Write(const AnimatorController* c, Json& out, const WriteContext&) {
    if (c) out = c->name;
    else out = nullptr;
}

void Codec<const AnimatorController*>::Read(const AnimatorController*& c, const Json& j, LoadContext& ctx) {
    ReadByName(c, j, ctx, &anim::FindController, "animation controller");
}

}  // namespace gf
