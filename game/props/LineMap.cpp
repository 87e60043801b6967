/*
 * Copies the waypoints' world positions into the object's line every frame, in list order; without
 * a LineRenderer it stays idle.
 */
#include "game/props/LineMap.h"

#include "engine/core/Log.h"

namespace glassfire {

void LineMap::Reflect(gf::TypeBuilder<LineMap>& t) { t.Field("wayPoitns", &LineMap::wayPoitns); }

void LineMap::OnStart() {
    line_ = GetComponent<gf::LineRenderer>();
    if (!line_) gf::log::Error("{}: LineMap has no LineRenderer; no path is drawn", gameObject().path());
}

void LineMap::OnUpdate() {
    if (!line_) return;
    line_->numCapVertices = kCapVertices;
    line_->numCornerVertices = kCornerVertices;
    // Set before the positions, so that slot i exists when it is written, and repeated each frame
    // so the line follows a list that changes length.
    line_->SetPositionCount(int(wayPoitns.size()));
    for (std::size_t i = 0; i < wayPoitns.size(); ++i) {
        if (wayPoitns[i]) {
            line_->SetPosition(int(i), wayPoitns[i]->transform().position());
        } else if (!reported_) {
            // The point keeps its last position, so the line does not jump to the origin.
            gf::log::Warn("{}: LineMap waypoint {} is missing", gameObject().path(), i);
            reported_ = true;
        }
    }
}

}  // namespace glassfire
