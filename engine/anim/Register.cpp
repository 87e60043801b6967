/*
 * Adds Animation and Animator to the type registry and bundles the registering and installing
 * functions as the module "anim".
 */
#include "engine/anim/Register.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"

namespace gf {

void RegisterAnimTypes() {
    Registry::Instance().Add<Animation>("Animation");
    Registry::Instance().Add<Animator>("Animator");
}

void InstallAnim(World&, const EngineOptions&) { RegisterAnimTypes(); }

EngineModule AnimModule() { return {"anim", &RegisterAnimTypes, &InstallAnim}; }

}  // namespace gf
