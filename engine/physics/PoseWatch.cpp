/*
 * Records an object's parent chain as a list of links and later walks the live chain against it.
 * Capture fills links_ from the object upwards and Check climbs in the same order, so both calls
 * need the same stopAt for their chains to match. A re-parenting outranks a move.
 */
#include "engine/physics/internal/PoseWatch.h"

#include <cstring>

#include "engine/scene/GameObject.h"

namespace gf {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    // Zero and minus zero differ here, so going from one to the other counts as a move.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void PoseWatch::Capture(const GameObject& object, const GameObject* stopAt) {
    links_.clear();
    for (const GameObject* at = &object; at && at != stopAt; at = at->parent()) {
        const Transform& t = at->transform();
        links_.push_back({at, t.localPosition, t.localRotation, t.localScale});
    }
    captured_ = true;
}

PoseChange PoseWatch::Check(const GameObject& object, const GameObject* stopAt) const {
    if (!captured_) return PoseChange::Reparented;
    PoseChange change = PoseChange::None;
    std::size_t i = 0;
    for (const GameObject* at = &object; at && at != stopAt; at = at->parent(), ++i) {
        // The chain has grown past the captured links; leaving here also keeps the index below in
        // range.
        if (i == links_.size()) return PoseChange::Reparented;
        const Link& link = links_[i];
        if (link.object != at) return PoseChange::Reparented;
        const Transform& t = at->transform();
        if (change == PoseChange::None && (!SameBits(link.position, t.localPosition) ||
                                           !SameBits(link.rotation, t.localRotation) || !SameBits(link.scale, t.localScale)))
            change = PoseChange::Moved;  // the rest of the chain still tells whether it was re-parented
    }
    // A chain that got shorter ends early: with three links captured and two walked, i is 2, not
    // 3.
    return i != links_.size() ? PoseChange::Reparented : change;
}

}  // namespace gf
