/*
 * Copies the stored colours, light strength and angles into the referenced camera and light on
 * enable. The two halves are independent, so a missing sky still lets the sun be set. Nothing is
 * put back on disable.
 */
#include "game/level/content/LevelSetting.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"

namespace glassfire {

void LevelSetting::Reflect(gf::TypeBuilder<LevelSetting>& t) {
    t.Field("sky", &LevelSetting::sky)
        .Field("skyTop", &LevelSetting::skyTop)
        .Field("skyHorizon", &LevelSetting::skyHorizon)
        .Field("sun", &LevelSetting::sun)
        .Field("sunColor", &LevelSetting::sunColor)
        .Field("sunIntensity", &LevelSetting::sunIntensity)
        .Field("sunAngles", &LevelSetting::sunAngles);
}

// Values are written once per enable, so a field changed while the object is on takes effect after
// it goes off and on.
void LevelSetting::OnEnable() {
    if (sky) {
        sky->skyTop = skyTop;
        sky->skyHorizon = skyHorizon;
    } else {
        gf::log::Error("{}: LevelSetting.sky is not set; the sky keeps its colours", gameObject().path());
    }
    if (sun) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->transform().SetEulerAngles(sunAngles);
    } else {
        gf::log::Error("{}: LevelSetting.sun is not set; the sun keeps its light", gameObject().path());
    }
}

}  // namespace glassfire
