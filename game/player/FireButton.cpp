/*
 * Runs the scene's action list as soon as a pointer goes down on the control.
 */
#include "game/player/FireButton.h"

namespace glassfire {

void FireButton::Reflect(gf::TypeBuilder<FireButton>& t) { t.Field("myEvent", &FireButton::myEvent); }

void FireButton::OnPointerDown(gf::PointerEventData&) { myEvent.Invoke(); }

}  // namespace glassfire
