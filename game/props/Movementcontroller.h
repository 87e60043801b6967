#pragma once
// Smooth back and forth along a line (a sine wave of the game clock), once per physics tick.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class Movementcontroller : public gf::Component {
public:
    glm::vec3 moveDir{1, 0, 0};  // axis of motion in the parent's space
    float speed = 1.0f;          // angular frequency, radians per second
    float length = 1.0f;         // amplitude, units along `moveDir`

    static void Reflect(gf::TypeBuilder<Movementcontroller>& t);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    glm::vec3 startPos_{0.0f};  // local position on the first frame
};

}  // namespace glassfire
