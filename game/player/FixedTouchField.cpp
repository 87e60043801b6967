#include "game/player/FixedTouchField.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace glassfire {

void FixedTouchField::OnStart() { gf::log::Info("I'm here {}", gameObject().name); }

void FixedTouchField::OnPointerDown(gf::PointerEventData& event) {
    Pressed = true;
    PointerId = event.pointerId;
    PointerOld = event.position;
}

void FixedTouchField::OnPointerUp(gf::PointerEventData&) { Pressed = false; }

void FixedTouchField::OnLateUpdate() {
    if (!Pressed) {
        TouchDist = glm::vec2(0.0f);
        return;
    }
    // The pointer id is taken as an index into this frame's touches, as the platform's
    // finger ids count up from 0; anything else (the driver's pointer) follows the mouse.
    const std::vector<gf::Touch>& touches = gf::input::Touches();
    const glm::vec2 p = (PointerId >= 0 && PointerId < int(touches.size())) ? touches[std::size_t(PointerId)].position
                                                                            : gf::input::MousePosition();
    TouchDist = p - PointerOld;
    PointerOld = p;
}

}  // namespace glassfire
