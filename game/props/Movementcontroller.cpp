/*
 * Sways an object about its starting local position. The offset is computed afresh from the clock,
 * not added up, so no drift builds up.
 */
#include "game/props/Movementcontroller.h"

#include <cmath>

#include "engine/scene/World.h"

namespace glassfire {

void Movementcontroller::Reflect(gf::TypeBuilder<Movementcontroller>& t) {
    t.Field("moveDir", &Movementcontroller::moveDir).Field("speed", &Movementcontroller::speed).Field("length", &Movementcontroller::length);
}

void Movementcontroller::OnStart() { startPos_ = transform().localPosition; }

void Movementcontroller::OnFixedUpdate() {
    const float a = float(std::sin(world().time().gameClock * speed)) * length;
    // moveDir is not normalised: (0, 3, 0) with length 2 swings 6 units each way.
    transform().localPosition = startPos_ + moveDir * a;
}

}  // namespace glassfire
