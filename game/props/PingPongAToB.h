#pragma once
// Back and forth along a straight line at constant speed (a triangle wave), on the game
// clock, once per physics tick. The offset is absolute: the node snaps back onto its line.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class PingPongAToB : public gf::Component {
public:
    float Speed = 1.0f;            // units per second along a unit `direction`
    float Length = 1.0f;           // travel from the start position; must be above 0
    glm::vec3 direction{1, 0, 0};  // travel axis in the parent's space

    static void Reflect(gf::TypeBuilder<PingPongAToB>& t);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    glm::vec3 startPos_{0.0f};  // local position on the first frame
};

}  // namespace glassfire
