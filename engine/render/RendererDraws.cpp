// A camera's meshes, lines and particles: what it sees, grouped into instanced draws.
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/internal/GpuMesh.h"
#include "engine/render/internal/Renderer.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// Measures to the point of the box nearest the light. For a light at x = 5 with range 3 and a box
// ending at x = 1, the squared distance 16 is not below 9, so it does not reach; a light inside
// the box has distance 0.
bool Reaches(const PointLightData& light, const Bounds& box) {
    const glm::vec3 nearest = glm::clamp(light.position, box.min, box.max);
    const glm::vec3 d = nearest - light.position;
    return glm::dot(d, d) < light.range * light.range;
}

// points must not be empty, since the first one starts the box; CollectDraws skips lines with
// fewer than two points. The margin makes room for the ribbon's width.
Bounds PointBounds(const std::vector<glm::vec3>& points, float margin) {
    Bounds b{points.front(), points.front()};
    for (const glm::vec3& p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return {b.min - glm::vec3(margin), b.max + glm::vec3(margin)};
}

}  // namespace

// Fills opaque_ and blended_ for one camera, with one entry per submesh. The entries keep pointers
// to items, materials and components, so they are good only for this frame. Eye distances use the
// middle of the bounds, which makes the order approximate for large or interlocking meshes.
void Renderer::CollectDraws(World& world, const Camera& camera, const Frustum& frustum, const glm::mat4& viewProj) {
    opaque_.clear();
    blended_.clear();
    for (const MeshItem& item : items_) {
        if (!OnLayer(camera.cullingMask, item.layer) || !frustum.Intersects(item.bounds)) continue;
        const float distance = glm::length(item.bounds.center() - eye_);
        for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
            const Material& m = item.renderer->sharedMaterial(s);
            if (m.glass) blended_.push_back({BlendKind::Glass, &item, s, &m, distance, ProjectBounds(item.bounds, viewProj)});
            else opaque_.push_back({&item, s, &m, distance});
        }
    }
    for (LineRenderer* line : LiveList<LineRenderer>::In(world)) {
        if (line->points.size() < 2 || !OnLayer(camera.cullingMask, line->gameObject().layer))
            continue;
        line->WorldPoints(linePoints_);
        glm::vec3 centre(0.0f);
        for (const glm::vec3& p : linePoints_) centre += p / float(linePoints_.size());
        const Bounds reach = PointBounds(linePoints_, std::max(line->startWidth, line->endWidth));
        blended_.push_back({BlendKind::Line, line, 0, nullptr, glm::length(centre - eye_), ProjectBounds(reach, viewProj)});
    }
    for (ParticleSystem* ps : LiveList<ParticleSystem>::In(world)) {
        if (!ps->IsAlive() || !OnLayer(camera.cullingMask, ps->gameObject().layer)) continue;
        // No bounds are worked out for particles, so they count as covering the whole screen, and
        // batching has to assume that they overlap everything.
        blended_.push_back({BlendKind::Particles, ps, 0, nullptr, glm::length(ps->transform().position() - eye_),
                            ScreenRect::Whole()});
    }
    // Front to back lets the depth test skip hidden pixels; blending needs back to front.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    // A stable sort keeps draws at equal distance, such as the glass submeshes of one mesh, in a
    // fixed order; blending in a changing order would flicker.
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const BlendDraw& a, const BlendDraw& b) { return a.distance > b.distance; });
}

void Renderer::DropLightsThatReachNothing() {
    // Such a light adds exactly nothing, yet every pixel the camera draws would pay for it
    // (a light on the gun, seen by the world's camera).
    int kept = 0;
    for (int i = 0; i < lights_.pointCount; ++i) {
        const PointLightData& light = lights_.points[std::size_t(i)];
        // Only meshes are tested, because lines and particles are drawn unlit.
        bool reaches = std::any_of(opaque_.begin(), opaque_.end(), [&](const MeshDraw& d) { return Reaches(light, d.item->bounds); });
        reaches = reaches || std::any_of(blended_.begin(), blended_.end(), [&](const BlendDraw& b) {
                      return b.kind == BlendKind::Glass && Reaches(light, static_cast<const MeshItem*>(b.what)->bounds);
                  });
        // Survivors move down in place, which is safe because kept never passes i: if the second
        // of three lights reaches nothing, the third takes its slot and the count becomes 2.
        if (reaches) lights_.points[std::size_t(kept++)] = light;
    }
    lights_.pointCount = kept;
}

// Turns the draws into batches that share mesh range, material and winding, then lays out their
// instance data in batch order. Opaque draws may join any batch, because the depth test settles
// what is in front; blended ones join with regard to order and screen rectangle, since blending
// depends on what was drawn before.
void Renderer::BatchDraws() {
    const auto keyOf = [](const MeshItem& item, int subMesh, const Material* material) {
        const SubMesh range = item.mesh->subMesh(subMesh);
        // A skinned item puts its own address in the key, so it never shares a batch: the joint
        // matrices are set for one item per draw.
        return BatchKey{item.mesh, range.firstIndex, range.indexCount, material, item.mirrored, item.joints ? &item : nullptr};
    };
    opaqueBatches_.Clear();
    for (const MeshDraw& d : opaque_) opaqueBatches_.JoinAnywhere(keyOf(*d.item, d.subMesh, d.material));
    opaqueBatches_.Finish();
    blendedBatches_.Clear();
    for (const BlendDraw& b : blended_) {
        if (b.kind != BlendKind::Glass) {
            blendedBatches_.JoinInOrder(nullptr, b.rect);
            continue;
        }
        const BatchKey key = keyOf(*static_cast<const MeshItem*>(b.what), b.subMesh, b.material);
        blendedBatches_.JoinInOrder(&key, b.rect);
    }
    blendedBatches_.Finish();

    // One entry per draw, opaque first: a batch's instances start at its first draw's place.
    // Lines and particles leave theirs unused.
    instances_.Clear();
    for (int d : opaqueBatches_.order()) instances_.Add(opaque_[std::size_t(d)].item->model, opaque_[std::size_t(d)].item->normalMatrix);
    for (int d : blendedBatches_.order()) {
        const BlendDraw& b = blended_[std::size_t(d)];
        const auto* item = b.kind == BlendKind::Glass ? static_cast<const MeshItem*>(b.what) : nullptr;
        // The filler keeps places aligned: leaving it out would shift the matrices of each glass
        // batch behind a line or particle draw.
        instances_.Add(item ? item->model : glm::mat4(1.0f), item ? item->normalMatrix : glm::mat3(1.0f));
    }
    instances_.Upload();
}

void Renderer::DrawOpaque(RenderStats& stats) {
    for (const Batcher::Batch& batch : opaqueBatches_.batches()) {
        // batch.first is a place in order(), which in turn gives the index into opaque_. The first
        // draw can stand for the batch, as its members share one key.
        const MeshDraw& d = opaque_[std::size_t(opaqueBatches_.order()[std::size_t(batch.first)])];
        UseLitFor(*d.item, *d.material);
        SetMaterial(*d.material);
        DrawInstances(*d.item, d.subMesh, batch.first, batch.count, stats);
    }
}

void Renderer::DrawBlended(RenderStats& stats) {
    glEnable(GL_BLEND);
    // Blended surfaces are still hidden by opaque ones but write no depth, so they cannot hide
    // each other; DrawView turns depth writes back on afterwards.
    glDepthMask(GL_FALSE);
    // Blended instances were added after the opaque ones: with 5 opaque draws, a blended batch
    // starting at 2 reads its instances from 7.
    const int firstInstance = int(opaque_.size());
    for (const Batcher::Batch& batch : blendedBatches_.batches()) {
        const BlendDraw& b = blended_[std::size_t(blendedBatches_.order()[std::size_t(batch.first)])];
        if (b.kind == BlendKind::Glass) {
            // What lies behind times the material's transmission (the blend colour, set
            // with the material), plus what the glass adds.
            glBlendFunc(GL_ONE, GL_CONSTANT_COLOR);
            const auto& item = *static_cast<const MeshItem*>(b.what);
            UseLitFor(item, *b.material);
            SetMaterial(*b.material);
            // The near side only; the transmission counts both walls.
            DrawInstances(item, b.subMesh, firstInstance + batch.first, batch.count, stats);
            continue;
        }
        unlit_.Use();  // after a lit draw or the sky
        lit_ = nullptr;
        unlitVertices_.clear();
        if (b.kind == BlendKind::Line) {
            const auto& line = *static_cast<const LineRenderer*>(b.what);
            line.WorldPoints(linePoints_);
            AppendLineRibbon(line, linePoints_, eye_, unlitVertices_);
            DrawUnlit(unlitVertices_, line.texture, false, false, stats);
        } else {
            const auto& ps = *static_cast<const ParticleSystem*>(b.what);
            AppendParticleQuads(ps, cameraRight_, cameraUp_, unlitVertices_);
            DrawUnlit(unlitVertices_, ps.texture, ps.texture.empty(), ps.additive, stats);
        }
    }
}

// first is a place in instances_, so blended callers must add the opaque count beforehand. A mesh
// that cannot be bound is skipped and not counted.
void Renderer::DrawInstances(const MeshItem& item, int subMesh, int first, int count, RenderStats& stats) {
    GpuMesh* gpu = GpuMesh::Bind(*item.mesh, staging_);
    if (!gpu) return;
    FrontFace(item.mirrored);
    if (item.joints) SetJointRows(*lit_, *item.joints);
    instances_.Point(first);
    const SubMesh range = item.mesh->subMesh(subMesh);
    gpu->Draw(range, count);
    ++stats.drawCalls;
    // Four instances of a range with 36 indices count as 48 triangles.
    stats.triangles += count * int(range.indexCount / 3);
}

}  // namespace gf
