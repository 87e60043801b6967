#pragma once
// A spinning or swinging node. Continuous mode turns by the Euler step direction * Speed
// (degrees) about the node's own axes every physics tick, whatever the tick length; swing
// mode sets the world rotation to the initial one turned by sin(clock * Speed) *
// AngleToRotate degrees about `direction`, read in the initial frame. `lastbullet` adds a
// spin about z on every frame tick with the unscaled clock as the step, so it goes on at
// time scale 0 and grows the longer the game runs.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class RotationController : public gf::Component {
public:
    glm::vec3 direction{0, 1, 0};  // rotation axis, or the Euler step per tick when continuous
    float Speed = 1.0f;            // continuous: step gain; swing: radians per second
    bool isConinues = false;
    float AngleToRotate = 0.0f;    // swing amplitude, degrees
    bool lastbullet = false;

    static void Reflect(gf::TypeBuilder<RotationController>& t);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    glm::quat initialRot_{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation on the first frame
};

}  // namespace glassfire
