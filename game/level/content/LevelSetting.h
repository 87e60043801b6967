#pragma once
// The look of a map section around its levels: when its object comes on (with the level
// that holds it) it paints the aiming camera's sky and sets the sun's colour, strength
// and direction. The surroundings themselves are this object's children.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Camera;
class Light;
}  // namespace gf

namespace glassfire {

class LevelSetting : public gf::Component {
public:
    gf::Ref<gf::Camera> sky;                       // the camera that paints the background
    glm::vec4 skyTop{0.22f, 0.45f, 0.78f, 1.0f};   // colour overhead
    glm::vec4 skyHorizon{0.98f, 0.86f, 0.66f, 1.0f};
    gf::Ref<gf::Light> sun;                        // the directional light
    glm::vec4 sunColor{1.0f};
    float sunIntensity = 1.0f;
    glm::vec3 sunAngles{48.0f, -35.0f, 0.0f};      // Euler degrees of the sun's object

    static void Reflect(gf::TypeBuilder<LevelSetting>& t);

protected:
    void OnEnable() override;
};

}  // namespace glassfire
