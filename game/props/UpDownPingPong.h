#pragma once
// Several nodes bobbing, each along its own axis with its own amplitude and frequency (a
// sine wave of the game clock), optionally rocking about their z axis. The rest positions
// and axes are stored with the level; SetPositions captures them at design time.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

enum class DIRECTION : std::int32_t { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

struct ObjectsTrans {
    gf::Ref<gf::GameObject> obj;  // an entry without one is skipped
    DIRECTION pingPongDir = DIRECTION::UP;  // which axis SetPositions copies into _direction
    float Length = 0.0f;                    // amplitude, units
    glm::vec3 startPos{0.0f};               // local rest position
    float Speed = 1.0f;                     // angular frequency, radians per second
    glm::vec3 _direction{0.0f};             // axis of motion in the parent's space
    bool CanRotate = false;
    float rotationSpeed = 0.0f;  // degrees of rocking added per unit of offset, every physics tick

    static void Reflect(gf::Fields<ObjectsTrans>& f);
};

class UpDownPingPong : public gf::Component {
public:
    std::vector<ObjectsTrans> childObjects;

    // Captures each entry's current local position and the axis of its pingPongDir.
    void SetPositions();

    static void Reflect(gf::TypeBuilder<UpDownPingPong>& t);

protected:
    void OnFixedUpdate() override;
};

}  // namespace glassfire
