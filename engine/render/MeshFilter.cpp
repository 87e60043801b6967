/*
 * Turns the mesh name and lathe fields into a mesh, lazily: the accessors call Resolve first,
 * which does work only when those fields have changed. SetSharedMesh switches this off for good.
 * An own copy, once made, hides the shared mesh.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/render/Model.h"

namespace gf {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::mesh).Field("profile", &MeshFilter::profile).Field("segments", &MeshFilter::segments);
}

void MeshFilter::Resolve() {
    if (setInCode_) return;
    const bool lathe = mesh == "lathe";
    // Profile and segments count only for a lathe: changing segments from 24 to 12 rebuilds a
    // lathe but leaves a box alone.
    if (resolved_ && resolvedName_ == mesh && (!lathe || (resolvedProfile_ == profile && resolvedSegments_ == segments)))
        return;
    // Set even if the lookup below fails, so an unknown name is not looked up again on every call.
    resolved_ = true;
    resolvedName_ = mesh;
    resolvedProfile_ = profile;
    resolvedSegments_ = segments;
    model_ = lathe && !profile.empty() ? models::Lathe(profile, segments) : models::Get(mesh);
    shared_ = model_ ? model_->mesh : nullptr;
    // The own copy came from the old mesh; pointers from ownMesh are dead after this.
    own_.reset();
}

const Mesh* MeshFilter::currentMesh() {
    Resolve();
    return own_ ? own_.get() : shared_.get();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> newMesh) {
    setInCode_ = true;
    // Without the model, modelSkin returns nullptr and modelMaterials an empty list.
    model_.reset();
    shared_ = std::move(newMesh);
    own_.reset();
}

Mesh* MeshFilter::ownMesh() {
    Resolve();
    if (!own_ && shared_) own_ = std::make_unique<Mesh>(*shared_);
    return own_.get();
}

std::vector<glm::vec3> MeshFilter::vertices() {
    const Mesh* m = currentMesh();
    return m ? m->positions : std::vector<glm::vec3>{};
}

void MeshFilter::SetVertices(const std::vector<glm::vec3>& positions) {
    Mesh* m = ownMesh();
    if (!m) {
        log::Error("{}: SetVertices on a MeshFilter without a mesh", gameObject().path());
        return;
    }
    if (positions.size() != m->positions.size()) {
        log::Error("{}: SetVertices got {} positions for a mesh of {}; ignored", gameObject().path(), positions.size(),
                   m->positions.size());
        return;
    }
    m->positions = positions;
    // Normals are computed from the new positions, and MarkChanged comes last so the next upload
    // carries both.
    m->RecalculateNormals();
    m->MarkChanged();
}

const Skin* MeshFilter::modelSkin() {
    Resolve();
    return model_ ? model_->skin.get() : nullptr;
}

const std::vector<Material*>& MeshFilter::modelMaterials() {
    static const std::vector<Material*> none;
    Resolve();
    return model_ ? model_->materials : none;
}

}  // namespace gf
