#include "engine/render/internal/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlTextures.h"
#include "engine/render/internal/GpuMesh.h"
#include "engine/render/internal/LiveList.h"
#include "engine/render/internal/OverlayList.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/internal/ShaderSources.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

constexpr float kShadowStrength = 0.75f;  // 1 = shadowed surfaces get ambient light only

bool OnLayer(int cullingMask, int layer) { return layer >= 0 && layer < 32 && ((unsigned(cullingMask) >> layer) & 1u); }

// FNV-1a over the matrices' bytes: a pose that moves changes it.
std::uint64_t PoseHash(const std::vector<glm::mat4>& joints) {
    std::uint64_t h = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(joints.data());
    for (std::size_t i = 0; i < joints.size() * sizeof(glm::mat4); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

bool PaintsWholeScreen(const std::vector<Camera*>& byDepth) {
    if (byDepth.empty()) return false;
    const Camera& first = *byDepth.front();
    const bool paints = first.clearFlags == CameraClearFlags::Color || first.clearFlags == CameraClearFlags::Sky;
    return paints && first.rect == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->BuildLit(0, false, error) || !r->unlit_.Build("unlit", shaders::kUnlitVertex, shaders::kUnlitFragment, error) ||
        !r->sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !r->depth_.Build("shadow", shaders::ShadowVertex(false).c_str(), shaders::kShadowFragment, error))
        return nullptr;
    r->generation_ = gl::Generation();
    r->lit_ = r->litRigid_ = &r->litVariants_[0][0];
    r->unlit_.Use();
    r->unlit_.Set("uTexture", 0);

    glGenVertexArrays(1, &r->emptyVao_);
    glGenVertexArrays(1, &r->streamVao_);
    glGenBuffers(1, &r->streamBuffer_);
    glBindVertexArray(r->streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->streamBuffer_);
    const auto stride = GLsizei(sizeof(UnlitVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, color)));
    glBindVertexArray(0);
    return r;
}

Renderer::~Renderer() {
    if (!gl::Alive(generation_)) return;
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void Renderer::DrawFrame(World& world, int widthPx, int heightPx, RenderStats& stats) {
    stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, widthPx, heightPx);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    GatherMeshes(world);
    const std::span<Camera* const> live = LiveList<Camera>::In(world);
    cameras_.assign(live.begin(), live.end());
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // A first camera that covers the screen with a colour or the sky writes every pixel and
    // clears the depth itself: clearing the screen before it would only do that twice.
    if (!PaintsWholeScreen(cameras_)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Ambient light follows the first camera that paints a background.
    ambientSky_ = ambientGround_ = glm::vec3(0.3f);
    for (Camera* c : cameras_) {
        if (c->clearFlags == CameraClearFlags::Sky) {
            ambientSky_ = glm::vec3(c->skyTop) * 0.55f;
            ambientGround_ = glm::vec3(c->skyHorizon) * 0.35f;
            break;
        }
        if (c->clearFlags == CameraClearFlags::Color) {
            ambientSky_ = glm::vec3(0.25f) + glm::vec3(c->backgroundColor) * 0.25f;
            ambientGround_ = ambientSky_ * 0.7f;
            break;
        }
    }
    for (Camera* c : cameras_) DrawCamera(world, *c, stats);

    // The state painters start from (Overlay.h).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    glBindVertexArray(0);
    PaintOverlays(widthPx, heightPx);
}

void Renderer::GatherMeshes(World& world) {
    items_.clear();
    anySkinned_ = false;
    for (MeshRenderer* r : LiveList<MeshRenderer>::In(world)) {
        MeshFilter* filter = r->filter();
        const Mesh* mesh = filter ? filter->currentMesh() : nullptr;
        if (!mesh || mesh->indices.empty()) continue;
        const glm::mat4 model = r->transform().LocalToWorld();
        const glm::mat3 linear(model);
        const std::vector<glm::mat4>* joints = mesh->skinned() ? r->jointMatrices() : nullptr;
        anySkinned_ = anySkinned_ || joints;
        items_.push_back({r, mesh, joints, model, glm::inverseTranspose(linear), r->WorldBounds(*mesh, model),
                          r->gameObject().layer, glm::determinant(linear) < 0.0f});
    }
}

void Renderer::DrawCamera(World& world, Camera& camera, RenderStats& stats) {
    const glm::vec4 px = camera.pixelRect();
    if (px.z < 1.0f || px.w < 1.0f) return;
    ++stats.cameras;
    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProj);
    eye_ = camera.transform().position();
    cameraRight_ = camera.transform().right();
    cameraUp_ = camera.transform().up();
    SelectLights(world, eye_, frustum, lights_);

    const bool wantShadows = camera.clearFlags != CameraClearFlags::DepthOnly && lights_.directional &&
                             lights_.directional->shadows;
    const bool shadows = wantShadows && DrawShadows(camera, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(GLint(px.x), GLint(px.y), GLsizei(px.z), GLsizei(px.w));
    glScissor(GLint(px.x), GLint(px.y), GLsizei(px.z), GLsizei(px.w));
    glEnable(GL_SCISSOR_TEST);
    Clear(camera);

    CollectDraws(world, camera, frustum);

    unlit_.Use();
    unlit_.Set("uViewProj", viewProj);
    litSkinned_ = anySkinned_ ? LitFor(lights_.pointCount, true) : nullptr;
    if (litSkinned_) {
        litSkinned_->Use();
        SetCameraUniforms(*litSkinned_, viewProj, shadows);
    }
    lit_ = litRigid_ = LitFor(lights_.pointCount, false);
    lit_->Use();
    SetCameraUniforms(*lit_, viewProj, shadows);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    boundMaterial_ = nullptr;
    frontFace_ = -1;
    for (const MeshDraw& d : opaque_) {
        UseLitFor(*d.item);
        SetMaterial(*d.material);
        DrawMesh(*d.item, d.subMesh, stats);
    }
    if (camera.clearFlags == CameraClearFlags::Sky) {
        DrawSky(camera, stats);
        lit_->Use();
    }

    DrawBlended(stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::CollectDraws(World& world, const Camera& camera, const Frustum& frustum) {
    opaque_.clear();
    blended_.clear();
    for (const MeshItem& item : items_) {
        if (!OnLayer(camera.cullingMask, item.layer) || !frustum.Intersects(item.bounds)) continue;
        const float distance = glm::length(item.bounds.center() - eye_);
        for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
            const Material& m = item.renderer->sharedMaterial(s);
            if (m.glass) blended_.push_back({BlendKind::Glass, &item, s, &m, distance});
            else opaque_.push_back({&item, s, &m, distance});
        }
    }
    for (LineRenderer* line : LiveList<LineRenderer>::In(world)) {
        if (line->points.size() < 2 || !OnLayer(camera.cullingMask, line->gameObject().layer))
            continue;
        line->WorldPoints(linePoints_);
        glm::vec3 centre(0.0f);
        for (const glm::vec3& p : linePoints_) centre += p / float(linePoints_.size());
        blended_.push_back({BlendKind::Line, line, 0, nullptr, glm::length(centre - eye_)});
    }
    for (ParticleSystem* ps : LiveList<ParticleSystem>::In(world)) {
        if (!ps->IsAlive() || !OnLayer(camera.cullingMask, ps->gameObject().layer)) continue;
        blended_.push_back({BlendKind::Particles, ps, 0, nullptr, glm::length(ps->transform().position() - eye_)});
    }
    // Front to back lets the depth test skip hidden pixels; blending needs back to front.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const BlendDraw& a, const BlendDraw& b) { return a.distance > b.distance; });

}

void Renderer::DrawBlended(RenderStats& stats) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    bool litInUse = true;
    for (const BlendDraw& b : blended_) {
        if (b.kind == BlendKind::Glass) {
            if (!litInUse) lit_->Use();
            litInUse = true;
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            const auto& item = *static_cast<const MeshItem*>(b.what);
            UseLitFor(item);
            SetMaterial(*b.material);
            // The near side only; the shader makes it as opaque as the two walls together.
            DrawMesh(item, b.subMesh, stats);
            continue;
        }
        if (litInUse) unlit_.Use();
        litInUse = false;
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

void Renderer::DrawSky(const Camera& camera, RenderStats& stats) {
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    sky_.Set("uForward", camera.transform().forward());
    sky_.Set("uRight", cameraRight_ * tanHalf * camera.aspect());
    sky_.Set("uUp", cameraUp_ * tanHalf);
    sky_.Set("uTop", glm::vec3(camera.skyTop));
    sky_.Set("uHorizon", glm::vec3(camera.skyHorizon));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glEnable(GL_CULL_FACE);
}

void Renderer::Clear(const Camera& camera) {
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Color: {
            const glm::vec4 c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        case CameraClearFlags::Sky:  // painted after the opaque meshes, where they left the far plane
        case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); return;
    }
    glClear(GL_DEPTH_BUFFER_BIT);  // an out-of-range value read from a file
}

bool Renderer::DrawShadows(const Camera& camera, RenderStats& stats) {
    if (!shadowMap_.Fit(camera, lights_.towardsLight)) return false;
    const glm::mat4& lightViewProj = shadowMap_.lightViewProj();
    ListCasters(camera, Frustum::FromMatrix(lightViewProj));
    if (shadowMap_.Holds(casters_)) return true;

    shadowMap_.BeginDrawing(casters_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides cast, so open meshes (planes, quads) shade too; the offset keeps lit
    // surfaces from shading themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (std::size_t i = 0; i < casters_.size(); ++i) {
        const ShadowCaster& c = casters_[i];
        if (!UseDepthFor(*casterItems_[i], lightViewProj)) continue;
        GpuMesh* gpu = GpuMesh::Bind(*c.mesh);
        if (!gpu) continue;
        gpu->Draw({c.firstIndex, c.indexCount});
        ++stats.drawCalls;
        ++stats.shadowDraws;
        stats.triangles += int(c.indexCount / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void Renderer::ListCasters(const Camera& camera, const Frustum& lightView) {
    casters_.clear();
    casterItems_.clear();
    for (const MeshItem& item : items_) {
        if (!item.renderer->castShadows || !OnLayer(camera.cullingMask, item.layer) || !lightView.Intersects(item.bounds))
            continue;
        const std::uint64_t pose = item.joints ? PoseHash(*item.joints) : 0;
        for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
            if (item.renderer->sharedMaterial(s).glass) continue;
            const SubMesh range = item.mesh->subMesh(s);
            casters_.push_back({item.mesh, item.mesh->version(), range.firstIndex, range.indexCount, item.model, pose});
            casterItems_.push_back(&item);
        }
    }
}

void Renderer::SetCameraUniforms(Shader& lit, const glm::mat4& viewProj, bool shadows) {
    lit.Set("uViewProj", viewProj);
    lit.Set("uCameraPos", eye_);
    lit.Set("uAmbientSky", ambientSky_);
    lit.Set("uAmbientGround", ambientGround_);
    lit.Set("uLightDir", lights_.towardsLight);
    lit.Set("uLightColor", lights_.directionalColor);
    glm::vec4 posRange[shaders::kMaxPointLights];
    glm::vec3 colors[shaders::kMaxPointLights];
    for (int i = 0; i < lights_.pointCount; ++i) {
        posRange[i] = glm::vec4(lights_.points[std::size_t(i)].position, lights_.points[std::size_t(i)].range);
        colors[i] = lights_.points[std::size_t(i)].color;
    }
    if (lights_.pointCount > 0) {
        lit.SetArray("uPointPosRange", posRange, lights_.pointCount);
        lit.SetArray("uPointColor", colors, lights_.pointCount);
    }
    lit.Set("uShadowStrength", shadows ? kShadowStrength : 0.0f);
    if (shadows) {
        lit.Set("uShadowMatrix", shadowMap_.lightViewProj());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0);
    }
}

void Renderer::SetMaterial(const Material& m) {
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    lit_->Set("uColor", m.color);
    lit_->Set("uEmissive", glm::vec3(m.emissive));
    const float smooth = glm::clamp(m.smoothness, 0.0f, 1.0f);
    lit_->Set("uShininess", std::exp2(1.0f + 10.0f * smooth));
    lit_->Set("uSpecular", glm::mix(0.03f, 1.0f, smooth * smooth));
    lit_->Set("uGlass", m.glass ? 1 : 0);
    lit_->Set("uUvTransform", glm::vec4(m.textureScale, m.textureOffset));
    glBindTexture(GL_TEXTURE_2D, gltextures::Get(m.texture));
}

void Renderer::DrawMesh(const MeshItem& item, int subMesh, RenderStats& stats) {
    GpuMesh* gpu = GpuMesh::Bind(*item.mesh);
    if (!gpu) return;
    FrontFace(item.mirrored);
    if (item.joints) SetJointRows(*lit_, *item.joints);
    lit_->Set("uModel", item.model);
    lit_->Set("uNormalMatrix", item.normalMatrix);
    const SubMesh range = item.mesh->subMesh(subMesh);
    gpu->Draw(range);
    ++stats.drawCalls;
    stats.triangles += int(range.indexCount / 3);
}

void Renderer::FrontFace(bool mirrored) {
    // Our meshes wind clockwise seen from outside (Mesh.h); a mirror turns that around.
    const int want = mirrored ? GL_CCW : GL_CW;
    if (frontFace_ == want) return;
    frontFace_ = want;
    glFrontFace(GLenum(want));
}

void Renderer::DrawUnlit(const std::vector<UnlitVertex>& vertices, const std::string& texture, bool roundDot,
                         bool additive, RenderStats& stats) {
    if (vertices.empty()) return;
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UnlitVertex)), vertices.data(), GL_STREAM_DRAW);
    unlit_.Set("uRoundDot", roundDot ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, roundDot ? gltextures::White() : gltextures::Get(texture));
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glEnable(GL_CULL_FACE);
    boundMaterial_ = nullptr;  // the texture unit changed
    ++stats.drawCalls;
    stats.triangles += int(vertices.size() / 3);
}

}  // namespace gf
