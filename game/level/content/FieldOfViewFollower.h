#pragma once
// Keeps this object's camera at the field of view of another camera, so the world view
// zooms with the weapon camera's scope ease. Runs in the late tick, after the player's
// frame tick has eased the source.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Camera;
}

namespace glassfire {

class FieldOfViewFollower : public gf::Component {
public:
    gf::Ref<gf::Camera> source;  // the camera whose field of view is copied

    static void Reflect(gf::TypeBuilder<FieldOfViewFollower>& t);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    gf::Ref<gf::Camera> own_;
};

}  // namespace glassfire
