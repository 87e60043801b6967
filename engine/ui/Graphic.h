#pragma once
// Something a canvas draws inside its RectTransform's rectangle: the base of Image and
// Text. The colour drawn is color × the selectable state tint × the canvas groups' alpha.
// A graphic with raycastTarget set catches pointers over its rectangle (and blocks them
// from what lies behind); the event then goes to the nearest handler on it or above it.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {

class RectTransform;

class Graphic : public Component {
public:
    // Abstract: only the concrete graphics are placed in scenes.
    ~Graphic() override = 0;

    glm::vec4 color{1.0f};  // red, green, blue, alpha, 0..1
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);

    // Set by a Button, Slider or Toggle for its colour states; not saved.
    void SetStateTint(const glm::vec4& tint) { stateTint_ = tint; }
    const glm::vec4& stateTint() const { return stateTint_; }
    RectTransform* rectTransform() const;

private:
    glm::vec4 stateTint_{1.0f};
};

}  // namespace gf
