#pragma once
// Smooth back and forth along a line while rolling like a wheel of `radius`: the turn is
// the distance travelled over the radius, so the rim never slips.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class RotationWithMovement : public gf::Component {
public:
    float Speed = 1.0f;           // angular frequency, radians per second
    float lengthToMove = 1.0f;    // amplitude of travel, units
    glm::vec3 dir{0, 0, 1};       // rolling axis, in the node's initial frame
    glm::vec3 moveDir{1, 0, 0};   // axis of travel in the parent's space
    float radius = 7.5f;          // units

    static void Reflect(gf::TypeBuilder<RotationWithMovement>& t);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    glm::vec3 startPos_{0.0f};                  // local position on the first frame
    glm::quat initialRot_{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation on the first frame
    bool canRoll_ = true;  // false when the axis or radius cannot make a turn
};

}  // namespace glassfire
