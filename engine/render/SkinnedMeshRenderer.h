#pragma once
// Draws a skinned model (the MeshFilter's glTF with a skin) bent by its joints. Each joint
// is an object below rootBone at the joint's path ("Hips/Spine/Chest"); the ones the scene
// does not hold are made on creation in their rest pose. Clips move those objects like any
// other (joint tracks of Clip.h), and the lit shaders blend each vertex between up to four
// joints' matrices. A model without a skin draws as a rigid mesh.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"

namespace gf {

struct Skin;

class SkinnedMeshRenderer : public MeshRenderer {
public:
    Ref<GameObject> rootBone;  // where the joints hang; empty: this object

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

    const std::vector<glm::mat4>* jointMatrices() override;
    Bounds WorldBounds(const Mesh& mesh, const glm::mat4& model) override;

    int jointCount() const { return int(joints_.size()); }
    // nullptr once the joint's object is gone.
    GameObject* joint(int index) const;

protected:
    void OnCreate() override;

private:
    void BindJoints();

    const Skin* skin_ = nullptr;
    std::vector<Ref<GameObject>> joints_;
    std::vector<glm::mat4> matrices_;
};

}  // namespace gf
