#pragma once
// Remembers the local poses along an object's parent chain, so a later check can tell,
// without building any matrix, whether anyone moved, turned, scaled or re-parented the
// object or one of its parents since the capture. The poses are compared bit for bit: it
// is cheaper than comparing floats, and a pose that is not finite is not taken again
// every frame.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gf {

class GameObject;

enum class PoseChange {
    None,
    Moved,       // the same objects in the chain; a pose along it changed
    Reparented,  // another chain (or nothing captured): the object may belong elsewhere now
};

class PoseWatch {
public:
    // The chain from `object` up to, not including, `stopAt` (nullptr: up to the root).
    void Capture(const GameObject& object, const GameObject* stopAt = nullptr);
    PoseChange Check(const GameObject& object, const GameObject* stopAt = nullptr) const;
    bool Changed(const GameObject& object, const GameObject* stopAt = nullptr) const {
        return Check(object, stopAt) != PoseChange::None;
    }
    // The next check reports a re-parenting whatever happened.
    void Forget() { captured_ = false; }

private:
    struct Link {
        const GameObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> links_;
    bool captured_ = false;
};

}  // namespace gf
