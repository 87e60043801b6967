#pragma once
// Clips and controllers by name, each read once per run: clips from
// assets/anim/<name>.clip.json, controllers from assets/anim/<name>.controller.json.
// What is returned stays valid for the whole run. Component fields name them:
// "clip": "popup", "controller": "handgun".
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Clip.h"
#include "engine/scene/FieldCodecs.h"

namespace gf::anim {

// nullptr when the file is missing or unusable (logged the first time only).
const AnimationClip* FindClip(const std::string& name);
const AnimatorController* FindController(const std::string& name);

// Clips and controllers made in code. A name that is taken keeps what it has (logged)
// and that one is returned.
const AnimationClip* AddClip(AnimationClip clip);
const AnimatorController* AddController(AnimatorController controller);

}  // namespace gf::anim

namespace gf {

template <>
struct Codec<const AnimationClip*> {
    static void Write(const AnimationClip* clip, Json& out, const WriteContext&);
    static void Read(const AnimationClip*& clip, const Json& j, LoadContext& ctx);
};

template <>
struct Codec<const AnimatorController*> {
    static void Write(const AnimatorController* c, Json& out, const WriteContext&);
    static void Read(const AnimatorController*& c, const Json& j, LoadContext& ctx);
};

}  // namespace gf
