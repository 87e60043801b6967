#pragma once
// A cart on a rail: moves like PingPongAToB and turns its wheels in step with the travel.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class RailContainer : public gf::Component {
public:
    float Speed = 1.0f;            // units per second along a unit `direction`
    float WheelSpeed = 30.0f;      // degrees of wheel turn per unit of travel
    float Length = 1.0f;           // travel from the start position; must be above 0
    glm::vec3 direction{1, 0, 0};  // travel axis in the parent's space
    std::vector<gf::Ref<gf::GameObject>> Wheels;  // may be empty

    static void Reflect(gf::TypeBuilder<RailContainer>& t);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    glm::vec3 startPos_{0.0f};  // local position on the first frame
};

}  // namespace glassfire
