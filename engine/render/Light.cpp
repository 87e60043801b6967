#include "engine/render/Light.h"

#include "engine/render/LiveList.h"

namespace gf {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows);
}

void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

}  // namespace gf
