/*
 * Plays a curve over and over on a light's intensity, timed by the game clock. Enabling stamps the
 * cycle start; the first frame finds the light and judges the scales once, and later scale changes
 * are not judged again.
 */
#include "game/props/LightBehaviorAuto.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace glassfire {

void LightBehaviorAuto::Reflect(gf::TypeBuilder<LightBehaviorAuto>& t) {
    t.Field("LightCurve", &LightBehaviorAuto::LightCurve)
        .Field("GraphScaleX", &LightBehaviorAuto::GraphScaleX)
        .Field("GraphScaleY", &LightBehaviorAuto::GraphScaleY);
}

void LightBehaviorAuto::OnEnable() { startTime_ = world().time().gameClock; }

void LightBehaviorAuto::OnStart() {
    lightSource_ = GetComponent<gf::Light>();
    if (!lightSource_) gf::log::Error("{}: LightBehaviorAuto has no Light to drive", gameObject().path());
    valid_ = GraphScaleX > 0.0f && GraphScaleY != 0.0f;
    if (!valid_)
        gf::log::Error("{}: LightBehaviorAuto needs GraphScaleX above 0 and GraphScaleY not 0 (got {} and {}); the light is left as it is",
                       gameObject().path(), GraphScaleX, GraphScaleY);
}

void LightBehaviorAuto::OnUpdate() {
    if (!lightSource_ || !valid_) return;
    const double now = world().time().gameClock;
    const double e = now - startTime_;
    // The new cycle starts at this frame's time, dropping the overshoot: with a length of 2, e =
    // 2.1 restarts from 0, not 0.1.
    if (e > GraphScaleX) startTime_ = now;
    // With scales 2 and 4, e = 0.5 reads the curve at 0.25, and a value of 1 there gives intensity
    // 0.25.
    lightSource_->intensity = LightCurve.Evaluate(float(e / GraphScaleX)) / GraphScaleY;
}

}  // namespace glassfire
