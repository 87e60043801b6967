#pragma once
// Keeps a UI element clear of a notch, rounded corners and the system's bars
// (screen::SafeInsets): the element is laid out in its parent's rectangle less what of it
// lies under an inset, so its anchors hold to the safe edges. A parent already clear of an
// inset gives up nothing there (a SafeArea inside another adds nothing); one that reaches
// past the screen's edge, sliding in, gives up the inset's whole width and so carries the
// element in with it. Put it on the panels and controls that must stay reachable, not on
// full-screen backgrounds, which go on covering the whole screen. Only screens have insets:
// on a world-space canvas it changes nothing.
#include "engine/scene/Component.h"

namespace gf {

class SafeArea : public Component {};

}  // namespace gf
