/*
 * Stretches a two-point line between two objects. OnStart looks up the line once and reports what
 * is absent, and OnLateUpdate copies the ends' world positions into points 0 and 1 on each frame.
 */
#include "game/props/Rope.h"

#include "engine/core/Log.h"

namespace glassfire {

void Rope::Reflect(gf::TypeBuilder<Rope>& t) { t.Field("anchor", &Rope::anchor).Field("huk", &Rope::huk); }

void Rope::OnStart() {
    line_ = GetComponent<gf::LineRenderer>();
    if (!line_) gf::log::Error("{}: Rope has no LineRenderer; nothing is drawn", gameObject().path());
    // Only a report: OnLateUpdate tests each end separately, so one valid end keeps being
    // followed.
    if (!anchor || !huk) gf::log::Error("{}: Rope needs both `anchor` and `huk`; a missing end is not drawn", gameObject().path());
}

void Rope::OnLateUpdate() {
    if (!line_) return;
    // Points 0 and 1 must exist before they are written. A line that already has more points keeps
    // its count.
    if (line_->positionCount() < 2) line_->SetPositionCount(2);
    // An end that was destroyed leaves its point where it was last drawn.
    if (anchor) line_->SetPosition(0, anchor->transform().position());
    if (huk) line_->SetPosition(1, huk->transform().position());
}

}  // namespace glassfire
