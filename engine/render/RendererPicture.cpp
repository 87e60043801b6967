// The first camera's kept picture (ScenePicture.h): what decides the pixels of the view and
// of each draw, where on screen a shadow that moved may fall, and where a camera draws.
#include "engine/render/Camera.h"
#include "engine/render/internal/Hash.h"
#include "engine/render/internal/Renderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Textures.h"

namespace gf {
namespace {

// The values are hashed along with the address, so a material edited in place also makes its draws
// outdated. A new field that affects the look has to be added here.
void AddMaterial(Hasher& h, const Material& m) {
    h.Add(&m);
    h.Add(m.color);
    h.Add(m.texture);
    h.Add(m.textureOffset);
    h.Add(m.textureScale);
    h.Add(m.glass);
    h.Add(m.emissive);
    h.Add(m.smoothness);
}

}  // namespace

ScreenRect Renderer::OnScreen(const MeshItem& item) const {
    // A skinned mesh's joints may carry it outside the bounds of its rest pose.
    return item.joints ? ScreenRect::Whole() : ProjectBounds(item.bounds, viewProj_);
}

ScenePicture::Area Renderer::DrawnArea(const glm::vec4& px) const {
    ScreenRect out;
    for (const MeshDraw& d : opaque_) out.Add(OnScreen(*d.item));
    for (const BlendDraw& b : blended_) out.Add(b.kind == BlendKind::Glass ? OnScreen(*static_cast<const MeshItem*>(b.what)) : b.rect);
    // Min above max means that no draw covers anything; the empty area makes DrawCamera skip the
    // depth clear along with the draws.
    if (out.min.x > out.max.x || out.min.y > out.max.y) return {};
    return ScenePicture::PixelsOf(out, glm::ivec2(px.x, px.y), glm::ivec2(px.z, px.w));
}

// Hashes what affects the view as a whole rather than one draw. Anything new that
// SetCameraUniforms or DrawSky passes to a shader belongs here too, or the kept picture would go
// stale. It runs after DropLightsThatReachNothing, so a moving light that touches no mesh leaves
// the hash alone.
std::uint64_t Renderer::ViewLooks(const Camera& camera) const {
    Hasher h;
    h.Add(viewProj_);
    h.Add(eye_);
    h.Add(camera.pixelRect());
    h.Add(camera.clearFlags);
    h.Add(camera.backgroundColor);
    h.Add(camera.skyTop);
    h.Add(camera.skyHorizon);
    h.Add(ambientSky_);
    h.Add(ambientGround_);
    h.Add(lights_.towardsLight);
    h.Add(lights_.directionalColor);
    h.Add(lights_.pointCount);
    for (int i = 0; i < lights_.pointCount; ++i) {
        const PointLightData& p = lights_.points[std::size_t(i)];
        h.Add(p.position);
        h.Add(p.range);
        h.Add(p.color);
    }
    h.Add(shadowsDrawn_);
    if (shadowsDrawn_) h.Add(shadowMap_.lightViewProj());
    return h.value();
}

// Lists the draws in the order they are drawn, each with a hash of its looks and the screen
// rectangle it may touch. It needs finished batches, and it reuses linePoints_ and unlitVertices_
// as scratch space, which DrawBlended fills again for itself.
void Renderer::ListPictureDraws() {
    pictureDraws_.clear();
    const auto meshLooks = [this](const MeshItem& item, int subMesh, const Material& material) {
        Hasher h;
        h.Add(item.mesh);
        // The address alone would miss a mesh whose vertices were changed in place.
        h.Add(item.mesh->version());
        const SubMesh range = item.mesh->subMesh(subMesh);
        h.Add(range.firstIndex);
        h.Add(range.indexCount);
        AddMaterial(h, material);
        h.Add(textures_->Get(material.texture));  // a texture that arrives later changes the picture
        h.Add(item.model);
        h.Add(item.mirrored);
        // An animated pose changes only these matrices, while the mesh and the model matrix stay
        // the same.
        if (item.joints) h.Bytes(item.joints->data(), item.joints->size() * sizeof(glm::mat4));
        return h.value();
    };
    for (int d : opaqueBatches_.order()) {
        const MeshDraw& draw = opaque_[std::size_t(d)];
        pictureDraws_.push_back({meshLooks(*draw.item, draw.subMesh, *draw.material), OnScreen(*draw.item)});
    }
    for (int d : blendedBatches_.order()) {
        const BlendDraw& b = blended_[std::size_t(d)];
        if (b.kind == BlendKind::Glass) {
            pictureDraws_.push_back({meshLooks(*static_cast<const MeshItem*>(b.what), b.subMesh, *b.material),
                                     OnScreen(*static_cast<const MeshItem*>(b.what))});
            continue;
        }
        // Lines and particles are their vertices, as DrawBlended makes them.
        Hasher h;
        h.Add(b.kind);
        unlitVertices_.clear();
        if (b.kind == BlendKind::Line) {
            const auto& line = *static_cast<const LineRenderer*>(b.what);
            line.WorldPoints(linePoints_);
            // The ribbon is built from the eye position, so widths, colours and the facing are
            // covered by hashing the finished vertices.
            AppendLineRibbon(line, linePoints_, eye_, unlitVertices_);
            h.Add(line.texture);
        } else {
            const auto& ps = *static_cast<const ParticleSystem*>(b.what);
            AppendParticleQuads(ps, cameraRight_, cameraUp_, unlitVertices_);
            h.Add(ps.texture);
            h.Add(ps.additive);
        }
        // Raw bytes are compared, so UnlitVertex must stay free of padding, whose content could
        // differ between equal vertices.
        h.Bytes(unlitVertices_.data(), unlitVertices_.size() * sizeof(UnlitVertex));
        pictureDraws_.push_back({h.value(), b.rect});
    }
}

// Finds where a changed part of the shadow map can show. It gives nothing if no part changed and
// the whole screen if the entire map did; otherwise it adds up the affected parts of lit meshes.
// Lines and particles are left out because they are drawn unlit.
ScreenRect Renderer::ShadowChangesOnScreen() const {
    ScreenRect out;
    if (shadowChanged_.empty()) return out;
    if (shadowChanged_.min == glm::ivec2(0) && shadowChanged_.max == glm::ivec2(ShadowMap::kSize)) return ScreenRect::Whole();
    const auto mark = [&](const MeshItem& item) {
        // The bounds may not hold a posed mesh, so it cannot be narrowed down to a part.
        if (item.joints) {
            out.Add(ScreenRect::Whole());
            return;
        }
        // This drops meshes outside the changed part of the map before the finer search for the
        // piece of the box it shadows.
        if (!ShadowMap::Overlap(shadowChanged_, shadowMap_.Covered(item.bounds))) return;
        if (const std::optional<Bounds> part = shadowMap_.ShadowedPart(shadowChanged_, item.bounds))
            out.Add(ProjectBounds(*part, viewProj_));
    };
    for (const MeshDraw& d : opaque_) mark(*d.item);
    for (const BlendDraw& b : blended_)
        if (b.kind == BlendKind::Glass) mark(*static_cast<const MeshItem*>(b.what));
    return out;
}

}  // namespace gf
