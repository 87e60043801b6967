/*
 * Slides a cart along its rail and turns its wheels from one shared value, the current offset p.
 * Cart position and wheel angle are both recomputed from p on each physics tick, so neither
 * accumulates error and they cannot drift apart. OnStart must have stored the start position
 * before the first tick.
 */
#include "game/props/RailContainer.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/props/PingPong.h"

namespace glassfire {

void RailContainer::Reflect(gf::TypeBuilder<RailContainer>& t) {
    t.Field("Speed", &RailContainer::Speed)
        .Field("WheelSpeed", &RailContainer::WheelSpeed)
        .Field("Length", &RailContainer::Length)
        .Field("direction", &RailContainer::direction)
        .Field("Wheels", &RailContainer::Wheels);
}

void RailContainer::OnStart() {
    startPos_ = transform().localPosition;
    if (!(Length > 0.0f)) gf::log::Error("{}: RailContainer.Length must be above 0; the cart stays put", gameObject().path());
}

void RailContainer::OnFixedUpdate() {
    const float p = PingPong(float(world().time().gameClock) * Speed, Length);
    transform().localPosition = startPos_ + direction * p;
    // The angle is absolute: at WheelSpeed 30 and p = 2 a wheel stands at -60 degrees, and it is
    // back at 0 when the cart is at its start. The call sets x and y to 0 too, so a wheel's own
    // tilt belongs on a parent node. Empty references are skipped.
    for (const gf::Ref<gf::GameObject>& wheel : Wheels)
        if (wheel) wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, -p * WheelSpeed});
}

}  // namespace glassfire
