#pragma once
// The skeleton a skinned model is bound to: its joints with their parents, their rest pose
// (local to the parent joint, or to the model for a root) and the inverse bind matrices that
// take the model's vertices into each joint's space. A mesh vertex names up to four of
// these joints by index (Mesh::joints).
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gf {

struct SkinJoint {
    std::string name;
    int parent = -1;  // index of the parent joint; -1 for a root
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale{1.0f};
    glm::mat4 inverseBind{1.0f};  // model space → the joint's space at rest
};

struct Skin {
    // The lit shaders take this many joints per drawn mesh.
    static constexpr int kMaxJoints = 64;

    std::vector<SkinJoint> joints;

    // "Hips/Spine/Chest": the joint's object path below the skeleton's root object.
    std::string PathOf(int joint) const;
};

}  // namespace gf
