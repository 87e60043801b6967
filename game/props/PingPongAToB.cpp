/*
 * Moves a node by recomputing its local position from the game clock on each physics tick. OnStart
 * has to capture the start position first, because later ticks overwrite localPosition with start
 * plus offset.
 */
#include "game/props/PingPongAToB.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/props/PingPong.h"

namespace glassfire {

void PingPongAToB::Reflect(gf::TypeBuilder<PingPongAToB>& t) {
    t.Field("Speed", &PingPongAToB::Speed).Field("Length", &PingPongAToB::Length).Field("direction", &PingPongAToB::direction);
}

void PingPongAToB::OnStart() {
    startPos_ = transform().localPosition;
    // Written as a negated comparison so that a NaN length is reported as well as zero and
    // negative ones.
    if (!(Length > 0.0f)) gf::log::Error("{}: PingPongAToB.Length must be above 0; the node stays put", gameObject().path());
}

void PingPongAToB::OnFixedUpdate() {
    // With Speed 2 and Length 3, clock 2 gives a path of 4: 3 out and 1 back, so p is 2.
    const float p = PingPong(float(world().time().gameClock) * Speed, Length);
    transform().localPosition = startPos_ + direction * p;
}

}  // namespace glassfire
