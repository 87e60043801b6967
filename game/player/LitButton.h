#pragma once
// A toggle button that shows when its toggle is on: lit, its face turns light and fully
// opaque and the words and icon on it a deep shade of the face's own colour, so they stand
// out on the light face as the white ones do on the dark face when it is off.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

namespace gf {
class GameObject;
}

namespace glassfire {

class LitButton {
public:
    // Takes the button's look as it is now as its unlit look: the face is the button's own
    // graphic, the words and icon the graphics of its children.
    void Capture(gf::GameObject& button);
    void Show(bool lit);

private:
    struct Part {
        gf::Ref<gf::Graphic> graphic;
        glm::vec4 unlit;
    };
    Part face_;
    std::vector<Part> marks_;
};

}  // namespace glassfire
