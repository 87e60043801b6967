#pragma once
// A billboard: mirrored in x on its first frame (so a sprite facing the camera reads the
// right way round), then turned every frame so its forward axis points at the main camera.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class LookAtCamera : public gf::Component {
public:
    static void Reflect(gf::TypeBuilder<LookAtCamera>&) {}

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace glassfire
