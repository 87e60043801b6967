#pragma once
// A light pulsing along a keyed curve: intensity = LightCurve(e / GraphScaleX) / GraphScaleY
// with e the game seconds since the cycle began. A cycle restarts when e passes GraphScaleX
// (that frame still reads the curve just past 1) and whenever the component is enabled.
#include "engine/anim/Curve.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class LightBehaviorAuto : public gf::Component {
public:
    gf::Curve LightCurve;     // intensity shape over one cycle, time 0 to 1
    float GraphScaleX = 1.0f;  // cycle length, seconds; must be above 0
    float GraphScaleY = 1.0f;  // divisor of the curve value; must not be 0

    static void Reflect(gf::TypeBuilder<LightBehaviorAuto>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    double startTime_ = 0.0;  // game clock at the start of the cycle
    gf::Ref<gf::Light> lightSource_;
    bool valid_ = true;  // the scales can make a cycle
};

}  // namespace glassfire
