// The directional light's shadow map: its casters listed each frame, drawn only when the
// list or the map's box changed.
#include "engine/render/Camera.h"
#include "engine/render/internal/GpuMesh.h"
#include "engine/render/internal/Hash.h"
#include "engine/render/internal/Renderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/RenderSystem.h"

namespace gf {
namespace {

// A pose that moves changes it.
std::uint64_t PoseHash(const std::vector<glm::mat4>& joints) {
    // Hashes the raw bytes of the matrices, so even a change too small to see counts as a new
    // pose.
    Hasher h;
    h.Bytes(joints.data(), joints.size() * sizeof(glm::mat4));
    return h.value();
}

}  // namespace
// Returns whether there is a shadow map to light with, not whether anything was drawn: an
// unchanged map also gives true. shadowChanged_ keeps the redrawn area, empty when the old map
// still stands.
bool Renderer::DrawShadows(const Camera& camera, RenderStats& stats) {
    if (!shadowMap_.Fit(camera, lights_.towardsLight)) return false;
    const glm::mat4& lightViewProj = shadowMap_.lightViewProj();
    ListCasters(camera, Frustum::FromMatrix(lightViewProj));
    const ShadowMap::Area area = shadowMap_.Outdated(casters_);
    shadowChanged_ = area;
    if (area.empty()) return true;

    casterBatches_.Clear();
    drawnCasters_.clear();
    for (std::size_t i = 0; i < casters_.size(); ++i) {
        const ShadowCaster& c = casters_[i];
        if (!ShadowMap::Overlap(area, shadowMap_.Covered(c.bounds))) continue;
        // Batches count only the casters that touch the area, and drawnCasters_ leads back to
        // casters_. If caster 1 of three is skipped, it holds 0 and 2, so the batcher's entry 1 is
        // caster 2.
        drawnCasters_.push_back(int(i));
        // Depth needs no texture, so none is given. A skinned caster passes its item because
        // joints are uniforms, set once per batch from its first caster; two poses must not share
        // a draw.
        casterBatches_.JoinAnywhere(
            {c.mesh, c.firstIndex, c.indexCount, nullptr, false, casterItems_[i]->joints ? casterItems_[i] : nullptr});
    }
    casterBatches_.Finish();
    instances_.Clear();
    // Models go in batch order, so that batch.first is also the batch's first instance. The depth
    // shader reads no normals, hence the identity matrix.
    for (int i : casterBatches_.order()) instances_.Add(casters_[std::size_t(drawnCasters_[std::size_t(i)])].model, glm::mat3(1.0f));
    instances_.Upload();

    shadowMap_.BeginDrawing(casters_, area);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides cast, so open meshes (planes, quads) shade too; the offset keeps lit
    // surfaces from shading themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (const Batcher::Batch& batch : casterBatches_.batches()) {
        const int first = drawnCasters_[std::size_t(casterBatches_.order()[std::size_t(batch.first)])];
        const ShadowCaster& c = casters_[std::size_t(first)];
        if (!UseDepthFor(*casterItems_[std::size_t(first)], lightViewProj)) continue;
        GpuMesh* gpu = GpuMesh::Bind(*c.mesh, staging_);
        if (!gpu) continue;
        instances_.Point(batch.first);
        gpu->Draw({c.firstIndex, c.indexCount}, batch.count);
        ++stats.drawCalls;
        ++stats.shadowDraws;
        // A batch of 4 instances with 36 indices each adds 48 triangles.
        stats.triangles += batch.count * int(c.indexCount / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Fills casters_ and casterItems_ in step, one entry in each per submesh that is not glass, so one
// index serves both. The item pointers point into items_, which must not change until the shadows
// are drawn.
void Renderer::ListCasters(const Camera& camera, const Frustum& lightView) {
    casters_.clear();
    casterItems_.clear();
    for (const MeshItem& item : items_) {
        if (!item.renderer->castShadows || !OnLayer(camera.cullingMask, item.layer) || !lightView.Intersects(item.bounds))
            continue;
        // Hashed once per item and shared by its submeshes; rigid items use 0.
        const std::uint64_t pose = item.joints ? PoseHash(*item.joints) : 0;
        for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
            if (item.renderer->sharedMaterial(s).glass) continue;
            const SubMesh range = item.mesh->subMesh(s);
            casters_.push_back(
                {item.mesh, item.mesh->version(), range.firstIndex, range.indexCount, item.model, pose, item.bounds});
            casterItems_.push_back(&item);
        }
    }
}

}  // namespace gf
