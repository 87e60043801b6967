/*
 * Finds the object's own camera once at start, then writes the source's field of view onto it in
 * each late update. A camera missing on either side is logged at start and turns the update into a
 * no-op.
 */
#include "game/level/content/FieldOfViewFollower.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace glassfire {

void FieldOfViewFollower::Reflect(gf::TypeBuilder<FieldOfViewFollower>& t) {
    t.Field("source", &FieldOfViewFollower::source);
}

void FieldOfViewFollower::OnStart() {
    own_ = gf::Ref<gf::Camera>(gameObject().GetComponent<gf::Camera>());
    if (!own_) gf::log::Error("{}: FieldOfViewFollower needs a Camera on its object", gameObject().path());
    if (!source) gf::log::Error("{}: FieldOfViewFollower.source is not set", gameObject().path());
}

void FieldOfViewFollower::OnLateUpdate() {
    if (own_ && source) own_->fieldOfView = source->fieldOfView;
}

}  // namespace glassfire
