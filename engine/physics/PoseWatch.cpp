#include "engine/physics/internal/PoseWatch.h"

#include "engine/scene/GameObject.h"

namespace gf {

void PoseWatch::Capture(const GameObject& object, const GameObject* stopAt) {
    links_.clear();
    for (const GameObject* at = &object; at && at != stopAt; at = at->parent()) {
        const Transform& t = at->transform();
        links_.push_back({at, t.localPosition, t.localRotation, t.localScale});
    }
    captured_ = true;
}

bool PoseWatch::Changed(const GameObject& object, const GameObject* stopAt) const {
    if (!captured_) return true;
    std::size_t i = 0;
    for (const GameObject* at = &object; at && at != stopAt; at = at->parent(), ++i) {
        if (i == links_.size()) return true;
        const Link& link = links_[i];
        const Transform& t = at->transform();
        if (link.object != at || link.position != t.localPosition || link.rotation != t.localRotation ||
            link.scale != t.localScale)
            return true;
    }
    return i != links_.size();
}

}  // namespace gf
