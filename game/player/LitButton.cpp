/*
 * Remembers a button's unlit colours in Capture, which must therefore run while the button is
 * unlit, and switches between those and the lit ones in Show.
 */
#include "game/player/LitButton.h"

#include "engine/scene/GameObject.h"

namespace glassfire {

void LitButton::Capture(gf::GameObject& button) {
    gf::Graphic* face = button.GetComponent<gf::Graphic>();
    face_ = {gf::Ref<gf::Graphic>(face), face ? face->color : glm::vec4(1.0f)};
    marks_.clear();
    for (gf::GameObject* child : button.children())
        for (gf::Graphic* mark : child->GetComponents<gf::Graphic>()) marks_.push_back({gf::Ref<gf::Graphic>(mark), mark->color});
}

void LitButton::Show(bool lit) {
    const glm::vec3 own(face_.unlit);
    // Each channel goes 60% of the way to white: 0.2 becomes 0.68.
    if (face_.graphic) face_.graphic->color = lit ? glm::vec4(glm::mix(own, glm::vec3(1.0f), 0.6f), 1.0f) : face_.unlit;
    for (const Part& mark : marks_)
        if (mark.graphic) mark.graphic->color = lit ? glm::vec4(own * 0.25f, 1.0f) : mark.unlit;
}

}  // namespace glassfire
