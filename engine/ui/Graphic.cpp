/*
 * Registers the fields shared by graphics and finds the RectTransform on the same object.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gf {

// Derived destructors call this one, so it needs a body although it is pure virtual.
Graphic::~Graphic() = default;

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace gf
