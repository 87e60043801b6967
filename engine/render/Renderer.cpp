/*
 * Draws a frame with OpenGL: meshes are gathered once, then each camera in depth order picks its
 * lights, draws its shadows, collects and batches what it sees, and draws that inside a scissored
 * area. The first camera, if it paints the whole screen, can keep its picture between frames and
 * redraw only the outdated part. Members such as viewProj_, eye_ and lights_ hold the current
 * camera's values and are overwritten by the next one. Draws point into items_, which therefore
 * must not change until the last camera is done. Overlays are painted last, from a fixed GL state.
 */
#include "engine/render/internal/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/internal/OverlayList.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/internal/ShaderSources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

constexpr float kShadowStrength = 0.75f;  // 1 = shadowed surfaces get ambient light only

// What passes both walls of a glass material, per channel: each wall lets its tint through
// in proportion to the opacity (alpha) and the rest of the light untinted.
glm::vec3 GlassTransmission(const Material& m) {
    // Alpha 0.5 with a tint channel of 0 lets 0.5 through one wall and 0.25 through both; alpha 0
    // lets everything through, whatever the tint.
    const glm::vec3 wall = glm::mix(glm::vec3(1.0f), glm::clamp(glm::vec3(m.color), 0.0f, 1.0f), glm::clamp(m.color.a, 0.0f, 1.0f));
    return wall * wall;
}

bool PaintsWholeScreen(const std::vector<Camera*>& byDepth) {
    if (byDepth.empty()) return false;
    const Camera& first = *byDepth.front();
    const bool paints = first.clearFlags == CameraClearFlags::Color || first.clearFlags == CameraClearFlags::Sky;
    return paints && first.rect == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

// The sky dome's segments a view sees: those between the azimuths of the corners of the
// view, and one more on each side; all of them when the view takes in straight up or down.
struct SkySegments {
    int first = 0;  // 0 to kSkySegments - 1; the run may pass the seam
    int count = shaders::kSkySegments;
};

// Takes the projection times the view's rotation, without its translation. Choosing too many
// segments only costs time, but one too few would leave a hole in the sky, so doubtful cases
// return the whole dome.
SkySegments VisibleSkySegments(const glm::mat4& directionsToClip) {
    const SkySegments all;
    // With a pole in view, each azimuth may be visible, and the corners no longer bound the range.
    for (float pole : {1.0f, -1.0f}) {
        const glm::vec4 clip = directionsToClip * glm::vec4(0.0f, pole, 0.0f, 1.0f);
        if (clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w) return all;
    }
    const glm::mat4 toDirections = glm::inverse(directionsToClip);
    const auto direction = [&](float x, float y) {
        const glm::vec4 d = toDirections * glm::vec4(x, y, 1.0f, 1.0f);
        return glm::vec3(d) / d.w;
    };
    // Angles are measured from the view's middle and folded into -pi to pi, so a view across the
    // jump of atan2 still gives a short range instead of nearly a full turn.
    const glm::vec3 ahead = direction(0.0f, 0.0f);
    const float middle = std::atan2(ahead.z, ahead.x);
    float from = 0.0f, to = 0.0f;  // radians about the middle
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec3 d = direction(x, y);
            if (glm::length(glm::vec2(d.x, d.z)) < 0.05f * glm::length(d)) return all;  // nearly straight up or down
            const float a = std::remainder(std::atan2(d.z, d.x) - middle, glm::two_pi<float>());
            from = std::min(from, a);
            to = std::max(to, a);
        }
    const float step = glm::two_pi<float>() / float(shaders::kSkySegments);
    // If the view runs from segment 3 to segment 7, first is 2 and count is 7 + 1 - 2 + 1 = 7,
    // which is segments 2 to 8. The spare one on each side covers rounding and the view's edges
    // between corners.
    const int first = int(std::floor((middle + from) / step)) - 1;
    const int count = int(std::floor((middle + to) / step)) + 1 - first + 1;
    if (count >= shaders::kSkySegments) return all;
    // first can be negative here, and % keeps the sign in C++, so the size is added before the
    // second %: -1 becomes the last segment.
    return {(first % shaders::kSkySegments + shaders::kSkySegments) % shaders::kSkySegments, count};
}

}  // namespace

// Needs a current GL context. The stream array remembers the vertex layout and its buffer, so
// DrawUnlit only refills the buffer; the locations 0, 1 and 2 must match the unlit shader's
// inputs. The empty array serves the sky, which reads no vertex buffer but still needs an array
// bound.
std::unique_ptr<Renderer> Renderer::Create() {
    std::unique_ptr<Renderer> r(new Renderer());
    r->generation_ = gl::Generation();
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
    // Once the context is gone its objects are gone with it, and the same numbers could name
    // objects of a newer context.
    if (!gl::Alive(generation_)) return;
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Resets the masks and the scissor before any clear, since glClear obeys them and the overlay
// painters of the last frame may have left them changed.
void Renderer::DrawFrame(World& world, int widthPx, int heightPx, RenderStats& stats) {
    stats = {};
    textures_ = &Textures::Of(world);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, widthPx, heightPx);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    GatherMeshes(world);
    const std::span<Camera* const> live = LiveList<Camera>::In(world);
    cameras_.assign(live.begin(), live.end());
    // The sort is stable, so cameras of equal depth keep their list order from frame to frame
    // instead of swapping places.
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
            // A background channel of 0.4 gives 0.25 + 0.1 = 0.35 from above and 0.245 from below,
            // so even a black background leaves some ambient light.
            ambientSky_ = glm::vec3(0.25f) + glm::vec3(c->backgroundColor) * 0.25f;
            ambientGround_ = ambientSky_ * 0.7f;
            break;
        }
    }
    const bool keepPicture = PaintsWholeScreen(cameras_);
    for (Camera* c : cameras_) DrawCamera(world, *c, stats, keepPicture && c == cameras_.front());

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
    PaintOverlays(world, widthPx, heightPx);
}

// Works out once per frame what does not depend on the camera. Normals need the inverse transpose
// to stay perpendicular under uneven scale, and a negative determinant marks a mirrored model,
// whose triangles wind the other way round.
void Renderer::GatherMeshes(World& world) {
    items_.clear();
    for (MeshRenderer* r : LiveList<MeshRenderer>::In(world)) {
        MeshFilter* filter = r->filter();
        const Mesh* mesh = filter ? filter->currentMesh() : nullptr;
        if (!mesh || mesh->indices.empty()) continue;
        const glm::mat4 model = r->transform().LocalToWorld();
        const glm::mat3 linear(model);
        const std::vector<glm::mat4>* joints = mesh->skinned() ? r->jointMatrices() : nullptr;
        items_.push_back({r, mesh, joints, model, glm::inverseTranspose(linear), r->WorldBounds(*mesh, model),
                          r->gameObject().layer, glm::determinant(linear) < 0.0f});
    }
}

// The order of the steps is fixed: the matrices and eye_ come first because culling and distances
// use them, lights are dropped once the draws are known, and batching must precede
// ListPictureDraws, which walks the batch order.
void Renderer::DrawCamera(World& world, Camera& camera, RenderStats& stats, bool keepPicture) {
    const glm::vec4 px = camera.pixelRect();
    if (px.z < 1.0f || px.w < 1.0f) return;
    ++stats.cameras;
    // A camera that paints only its colour (the splash's) needs no program, and keeping its
    // picture would only add a copy.
    const bool colourOnly = PaintsColourOnly(world, camera) || !ProgramsReady();
    viewProj_ = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProj_);
    eye_ = camera.transform().position();
    cameraRight_ = camera.transform().right();
    cameraUp_ = camera.transform().up();
    SelectLights(world, eye_, frustum, lights_);

    const bool wantShadows = !colourOnly && camera.clearFlags != CameraClearFlags::DepthOnly && lights_.directional &&
                             lights_.directional->shadows;
    shadowChanged_ = {};
    shadowsDrawn_ = wantShadows && DrawShadows(camera, stats);

    CollectDraws(world, camera, frustum, viewProj_);
    DropLightsThatReachNothing();
    BatchDraws();

    // All of the camera's pixels, or what changed of its kept picture.
    ScenePicture::Area area{glm::ivec2(px.x, px.y), glm::ivec2(px.x + px.z, px.y + px.w)};
    const bool kept = keepPicture && !colourOnly && picture_.Bind(int(px.z), int(px.w));
    if (kept) {
        ListPictureDraws();
        const std::uint64_t view = ViewLooks(camera);
        // The comparison with the held picture must come before Hold replaces what it is compared
        // with.
        area = picture_.Outdated(view, pictureDraws_, ShadowChangesOnScreen());
        picture_.Hold(view, pictureDraws_);
    } else {
        if (keepPicture) picture_.Forget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // A camera that draws over what lies below clears and draws only where its draws
        // land: a whole-screen depth clear costs a software renderer about as much as a draw.
        if (camera.clearFlags == CameraClearFlags::DepthOnly) area = DrawnArea(px);
    }
    stats.pixelsDrawn += area.pixels();
    // An empty area means that nothing needs drawing, yet a kept picture is still copied, because
    // the back buffer does not keep it across a swap.
    if (!area.empty()) DrawView(camera, px, area, colourOnly, stats);
    if (kept) picture_.CopyToScreen();
}

// The viewport always spans the camera's full rectangle and only the scissor shrinks to the area,
// so a partial redraw puts each pixel where a full one would.
void Renderer::DrawView(const Camera& camera, const glm::vec4& px, const ScenePicture::Area& area, bool colourOnly,
                        RenderStats& stats) {
    glViewport(GLint(px.x), GLint(px.y), GLsizei(px.z), GLsizei(px.w));
    glScissor(area.min.x, area.min.y, area.max.x - area.min.x, area.max.y - area.min.y);
    glEnable(GL_SCISSOR_TEST);
    Clear(camera);
    if (colourOnly) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }

    unlit_.Use();
    unlit_.Set("uViewProj", viewProj_);
    // Values of the previous camera must not carry over, so the record of prepared lit programs
    // starts empty for each view.
    lit_ = nullptr;
    litReady_.clear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Neither winding has this value, so the first FrontFace call of the view always reaches GL.
    frontFace_ = -1;
    DrawOpaque(stats);
    if (camera.clearFlags == CameraClearFlags::Sky) DrawSky(camera, stats);

    DrawBlended(stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawSky(const Camera& camera, RenderStats& stats) {
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    lit_ = nullptr;
    // Dropping the view's translation keeps the dome centred on the eye, so walking never brings
    // the sky closer.
    const glm::mat4 directionsToClip = camera.ProjectionMatrix() * glm::mat4(glm::mat3(camera.ViewMatrix()));
    sky_.Set("uViewRotationProj", directionsToClip);
    sky_.Set("uTop", glm::vec3(camera.skyTop));
    sky_.Set("uHorizon", glm::vec3(camera.skyHorizon));
    glBindVertexArray(emptyVao_);
    const SkySegments seen = VisibleSkySegments(directionsToClip);
    // A run that passes the seam is drawn as two.
    const int beforeSeam = std::min(seen.count, shaders::kSkySegments - seen.first);
    glDrawArrays(GL_TRIANGLES, seen.first * shaders::kSkyVerticesPerSegment, beforeSeam * shaders::kSkyVerticesPerSegment);
    if (beforeSeam < seen.count) glDrawArrays(GL_TRIANGLES, 0, (seen.count - beforeSeam) * shaders::kSkyVerticesPerSegment);
    stats.drawCalls += beforeSeam < seen.count ? 2 : 1;
    stats.triangles += seen.count * shaders::kSkyVerticesPerSegment / 3;
    glEnable(GL_CULL_FACE);
}

void Renderer::Clear(const Camera& camera) {
    // glClear leaves the depth untouched while depth writes are off.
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

void Renderer::SetCameraUniforms(Shader& lit) {
    lit.Set("uViewProj", viewProj_);
    lit.Set("uCameraPos", eye_);
    lit.Set("uAmbientSky", ambientSky_);
    lit.Set("uAmbientGround", ambientGround_);
    lit.Set("uLightDir", lights_.towardsLight);
    lit.Set("uLightColor", lights_.directionalColor);
    // Only the first pointCount entries are filled and uploaded; pointCount must not exceed
    // kMaxPointLights, the size of both arrays.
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
    if (shadowsDrawn_) {
        lit.Set("uShadowStrength", kShadowStrength);
        lit.Set("uShadowMatrix", shadowMap_.lightViewProj());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        // SetMaterial binds its texture to whichever unit is active, so unit 0 has to be selected
        // again.
        glActiveTexture(GL_TEXTURE0);
    }
}

// Needs lit_ set by UseLitFor beforehand. Materials are compared by address, so whatever disturbs
// the texture or uniforms in between must reset boundMaterial_, as DrawUnlit does.
void Renderer::SetMaterial(const Material& m) {
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    lit_->Set("uColor", m.color);
    lit_->Set("uEmissive", glm::vec3(m.emissive));
    const float smooth = glm::clamp(m.smoothness, 0.0f, 1.0f);
    // The exponent runs from 2 at smoothness 0 through 64 at 0.5 to 2048 at 1, and the strength
    // below from 0.03 through about 0.27 to 1.
    lit_->Set("uShininess", std::exp2(1.0f + 10.0f * smooth));
    lit_->Set("uSpecular", glm::mix(0.03f, 1.0f, smooth * smooth));
    if (m.glass) {
        const glm::vec3 through = GlassTransmission(m);
        glBlendColor(through.r, through.g, through.b, 1.0f);
    }
    lit_->Set("uUvTransform", glm::vec4(m.textureScale, m.textureOffset));
    glBindTexture(GL_TEXTURE_2D, textures_->Get(m.texture));
}

void Renderer::FrontFace(bool mirrored) {
    // Our meshes wind clockwise seen from outside (Mesh.h); a mirror turns that around.
    const int want = mirrored ? GL_CCW : GL_CW;
    if (frontFace_ == want) return;
    frontFace_ = want;
    glFrontFace(GLenum(want));
}

// Expects unlit_ in use and blending enabled, as DrawBlended leaves them. A round dot ignores the
// texture and uses plain white. Culling is off meanwhile so that the triangles show whichever way
// they wind.
void Renderer::DrawUnlit(const std::vector<UnlitVertex>& vertices, const std::string& texture, bool roundDot,
                         bool additive, RenderStats& stats) {
    if (vertices.empty()) return;
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UnlitVertex)), vertices.data(), GL_STREAM_DRAW);
    unlit_.Set("uRoundDot", roundDot ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, roundDot ? textures_->White() : textures_->Get(texture));
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glEnable(GL_CULL_FACE);
    boundMaterial_ = nullptr;  // the texture unit changed
    ++stats.drawCalls;
    stats.triangles += int(vertices.size() / 3);
}

}  // namespace gf
