#include "engine/render/Light.h"

#include "engine/scene/LiveList.h"

namespace gf {

void Light::Reflect(TypeBuilder<Light>& t) {
    // Not "type": a scene file's component entry uses that key for the component's own type.
    t.Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows);
}

void Light::OnEnable() { LiveList<Light>::Add(*this); }
void Light::OnDisable() { LiveList<Light>::Remove(*this); }

}  // namespace gf
