#pragma once
// Clips the drawing of its subtree, and the pointers it catches, to the element's
// rectangle (its bounding box on screen). A scroll view's viewport carries one.
#include "engine/scene/Component.h"

namespace gf {

class RectMask : public Component {};

}  // namespace gf
