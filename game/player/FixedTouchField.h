#pragma once
// A screen area that reports how far the pointer that pressed it moved since the previous
// frame, while it is held. Offered to scene components; read TouchDist after the frame
// ticks (it is updated in the late tick).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace glassfire {

class FixedTouchField : public gf::Component, public gf::PointerDownHandler, public gf::PointerUpHandler {
public:
    glm::vec2 TouchDist{0.0f};   // pixels moved since the previous frame while held; (0, 0) otherwise
    glm::vec2 PointerOld{0.0f};  // pointer position at the previous frame, pixels from the bottom-left
    bool Pressed = false;

    void OnPointerDown(gf::PointerEventData& event) override;
    void OnPointerUp(gf::PointerEventData& event) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

    // The pointer that pressed the area: an index into the frame's touches when it is
    // one, else the mouse is followed.
    std::int32_t PointerId = 0;
};

}  // namespace glassfire
