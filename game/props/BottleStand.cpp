/*
 * Keeps one bottle standing: each frame checks current_, and once that is empty a single delayed
 * sequence puts up a new copy and stores it there again.
 */
#include "game/props/BottleStand.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace glassfire {

void BottleStand::Reflect(gf::TypeBuilder<BottleStand>& t) {
    t.Field("bottle", &BottleStand::bottle).Field("standUpDelay", &BottleStand::standUpDelay);
}

void BottleStand::OnStart() {
    if (bottle.empty()) gf::log::Error("{}: BottleStand has no bottle template; nothing stands here", gameObject().path());
    StandUp();
}

void BottleStand::OnUpdate() {
    // Without the running() test, every frame of the delay would start another wait and several
    // bottles would be put up.
    if (current_ || pending_.running() || bottle.empty()) return;
    pending_ = StartSequence(StandUpLater());
}

gf::Sequence BottleStand::StandUpLater() {
    co_await gf::Wait(standUpDelay);
    StandUp();
}

void BottleStand::StandUp() {
    if (bottle.empty()) return;
    current_ = world().Instantiate(bottle, &gameObject());
}

}  // namespace glassfire
