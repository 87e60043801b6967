/*
 * Ties each joint of a model's skin to a scene object and turns the poses of those objects into
 * the matrices of a skinned draw. Creation binds them, finding or making the objects below the
 * root; after that jointMatrices and WorldBounds read the current transforms on each call, so
 * moving an object is enough to bend the mesh. joints_ and the matrices follow the order of the
 * skin's joint list.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Skin.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// How far skin may reach beyond a joint: the bounds of the joints grow by this (metres).
constexpr float kSkinReach = 0.35f;

}  // namespace

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<MeshRenderer>().Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

void SkinnedMeshRenderer::OnCreate() { BindJoints(); }

void SkinnedMeshRenderer::BindJoints() {
    MeshFilter* f = filter();
    skin_ = f ? f->modelSkin() : nullptr;
    joints_.clear();
    if (!skin_) {
        log::Warn("{}: SkinnedMeshRenderer's model has no skin; it draws rigid", gameObject().path());
        return;
    }
    GameObject& root = rootBone ? *rootBone : gameObject();
    for (int i = 0; i < int(skin_->joints.size()); ++i) {
        const SkinJoint& j = skin_->joints[std::size_t(i)];
        GameObject* object = root.Find(skin_->PathOf(i));
        if (!object) {
            // Parents have to precede their children in the skin's list, because joints_ holds
            // only the joints handled so far.
            GameObject* parent = j.parent >= 0 ? joints_[std::size_t(j.parent)].get() : &root;
            object = &world().CreateObject(j.name, parent ? parent : &root);
            object->layer = gameObject().layer;
            Transform& t = object->transform();
            t.localPosition = j.restPosition;
            t.localRotation = j.restRotation;
            t.localScale = j.restScale;
        }
        joints_.emplace_back(object);
    }
}

GameObject* SkinnedMeshRenderer::joint(int index) const {
    return index >= 0 && index < int(joints_.size()) ? joints_[std::size_t(index)].get() : nullptr;
}

const std::vector<glm::mat4>* SkinnedMeshRenderer::jointMatrices() {
    if (!skin_ || joints_.size() != skin_->joints.size()) return nullptr;
    const glm::mat4 toLocal = transform().WorldToLocal();
    matrices_.resize(joints_.size());
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        // A joint whose object was destroyed keeps the rest pose.
        const GameObject* j = joints_[i].get();
        // Read from the right: model space to the joint's space at rest, out to the world by the
        // joint's present pose, then back into this object's space.
        matrices_[i] = j ? toLocal * j->transform().LocalToWorld() * skin_->joints[i].inverseBind : glm::mat4(1.0f);
    }
    return &matrices_;
}

Bounds SkinnedMeshRenderer::WorldBounds(const Mesh& mesh, const glm::mat4& model) {
    Bounds b = MeshRenderer::WorldBounds(mesh, model);
    for (const Ref<GameObject>& j : joints_) {
        if (!j) continue;
        const glm::vec3 p = j->transform().position();
        // The rigid box stays included; a joint at x = 2 moves max.x to at least 2.35.
        b.min = glm::min(b.min, p - glm::vec3(kSkinReach));
        b.max = glm::max(b.max, p + glm::vec3(kSkinReach));
    }
    return b;
}

}  // namespace gf
