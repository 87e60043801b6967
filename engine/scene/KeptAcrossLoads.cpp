/*
 * Does the untemplated part of KeepAcrossLoads: logs the copy, then has its world destroy the
 * whole object.
 */
#include "engine/scene/KeptAcrossLoads.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace gf {

void RemoveLaterCopy(Component& copy) {
    log::Info("{}: a {} is live already; this copy removes its object", copy.gameObject().path(), copy.TypeName());
    copy.world().Destroy(&copy.gameObject());
}

}  // namespace gf
