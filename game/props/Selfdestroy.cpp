/*
 * Counts `timer` down by the frame time and destroys the owning object when it reaches zero.
 */
#include "game/props/Selfdestroy.h"

#include "engine/scene/World.h"

namespace glassfire {

void Selfdestroy::Reflect(gf::TypeBuilder<Selfdestroy>& t) { t.Field("timer", &Selfdestroy::timer); }

void Selfdestroy::OnUpdate() {
    timer -= world().time().deltaTime;
    // The destroyed() test keeps an object already marked for removal from being destroyed again.
    if (timer <= 0.0f && !gameObject().destroyed()) world().Destroy(&gameObject());
}

}  // namespace glassfire
