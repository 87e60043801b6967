#pragma once
// The GL side of a frame: cameras, meshes, lines, particles, sky, shadows, overlays.
// Made once a GL context is current; every list it fills is kept between frames.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/internal/Batching.h"
#include "engine/render/internal/Frustum.h"
#include "engine/render/internal/GpuMesh.h"
#include "engine/render/internal/InstanceBuffer.h"
#include "engine/render/internal/ScenePicture.h"
#include "engine/render/internal/SceneLights.h"
#include "engine/render/internal/ShaderSources.h"
#include "engine/render/internal/ShadowMap.h"
#include "engine/render/internal/UnlitGeometry.h"
#include "engine/render/Shader.h"

namespace gf {

class Camera;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class Textures;
class World;
struct RenderStats;

inline bool OnLayer(int cullingMask, int layer) { return layer >= 0 && layer < 32 && ((unsigned(cullingMask) >> layer) & 1u); }

class Renderer {
public:
    // Its programs are built when a camera first draws more than its colour.
    static std::unique_ptr<Renderer> Create();
    ~Renderer();

    // False once the GL context it was made in is gone.
    bool alive() const { return gl::Alive(generation_); }
    // Draws every camera of `world` and the overlays into the current framebuffer.
    void DrawFrame(World& world, int widthPx, int heightPx, RenderStats& stats);

private:
    Renderer() = default;

    struct MeshItem {
        MeshRenderer* renderer;
        const Mesh* mesh;
        const std::vector<glm::mat4>* joints;  // skinned meshes: the joint matrices; else nullptr
        glm::mat4 model;
        glm::mat3 normalMatrix;
        Bounds bounds;  // world space
        int layer;
        bool mirrored;  // negative scale: the winding flips
    };
    struct MeshDraw {
        const MeshItem* item;
        int subMesh;
        const Material* material;
        float distance;
    };
    enum class BlendKind { Glass, Line, Particles };
    struct BlendDraw {
        BlendKind kind;
        const void* what;  // MeshItem, LineRenderer or ParticleSystem
        int subMesh;
        const Material* material;
        float distance;
        ScreenRect rect;  // where it may cover the screen
    };

    void GatherMeshes(World& world);
    // keepPicture: the camera paints the whole screen first, so its picture may be kept.
    void DrawCamera(World& world, Camera& camera, RenderStats& stats, bool keepPicture);
    // Draws the collected draws into `area` of the bound framebuffer; colourOnly: just its clear.
    void DrawView(const Camera& camera, const glm::vec4& pixelRect, const ScenePicture::Area& area, bool colourOnly,
                  RenderStats& stats);
    // Fills opaque_ and blended_ with what the camera sees, each in drawing order
    // (RendererDraws.cpp, like the three below).
    void CollectDraws(World& world, const Camera& camera, const Frustum& frustum, const glm::mat4& viewProj);
    // Leaves out the point lights whose range touches no mesh of opaque_ and blended_.
    void DropLightsThatReachNothing();
    // Groups opaque_ and blended_ into batches and uploads their instances.
    void BatchDraws();
    void DrawOpaque(RenderStats& stats);
    // Glass, lines and particles, back to front where they overlap, over the opaque meshes.
    void DrawBlended(RenderStats& stats);
    void Clear(const Camera& camera);
    // The kept picture's side (RendererPicture.cpp): a hash of all of the camera that decides
    // its pixels, the draws as the picture holds them (pictureDraws_), and where on screen
    // the shadow map's changed texels may show.
    std::uint64_t ViewLooks(const Camera& camera) const;
    void ListPictureDraws();
    ScreenRect ShadowChangesOnScreen() const;
    ScreenRect OnScreen(const MeshItem& item) const;
    // The pixels of the camera's view at `px` that its draws may touch.
    ScenePicture::Area DrawnArea(const glm::vec4& px) const;
    void DrawSky(const Camera& camera, RenderStats& stats);
    // Fills the shadow map unless it holds this frame's casters already; false when there
    // is none to sample (RendererShadows.cpp, like ListCasters).
    bool DrawShadows(const Camera& camera, RenderStats& stats);
    // Fills casters_ (and casterItems_) with what the light's box takes in, in drawing order.
    void ListCasters(const Camera& camera, const Frustum& lightView);
    void SetCameraUniforms(Shader& lit);
    void SetMaterial(const Material& material);
    // `count` instances of the item's sub-mesh from instances_ entry `first` on, with the
    // bound program and material.
    void DrawInstances(const MeshItem& item, int subMesh, int first, int count, RenderStats& stats);
    void DrawUnlit(const std::vector<UnlitVertex>& vertices, const std::string& texture, bool roundDot, bool additive,
                   RenderStats& stats);
    void FrontFace(bool mirrored);

    // Nothing but the camera's clear colour: no sky, and no mesh, line or particle to draw.
    bool PaintsColourOnly(World& world, const Camera& camera) const;
    // Builds the base lit, unlit, sky and shadow programs on the first call (RendererPrograms.cpp,
    // like the lit variants); false, reported once, when they do not build.
    bool ProgramsReady();
    // The lit program of a variant, built on first use; one that does not build gives way to
    // a simpler one, down to the base variant ProgramsReady built.
    bool BuildLit(const shaders::LitVariant& variant, std::string& error);
    Shader* LitFor(shaders::LitVariant variant);
    // Uses the lit program the item and material need with this camera, its camera
    // uniforms set (a switch forgets the bound material).
    void UseLitFor(const MeshItem& item, const Material& material);
    // The depth program the item needs, with its matrices set; nullptr when it cannot be had.
    // Its instances give the model matrices.
    Shader* UseDepthFor(const MeshItem& item, const glm::mat4& lightViewProj);
    void SetJointRows(Shader& shader, const std::vector<glm::mat4>& joints);

    std::array<Shader, shaders::kLitVariants> litPrograms_;  // by LitVariant::Index
    std::array<bool, shaders::kLitVariants> litFailed_{};    // did not build: not tried again
    enum class Programs { Unbuilt, Built, Failed } programs_ = Programs::Unbuilt;
    Shader* lit_ = nullptr;              // the lit program in use; nullptr after another program
    std::vector<Shader*> litReady_;      // lit programs with the camera's uniforms set
    Shader unlit_, sky_, depth_, depthSkinned_;
    ShadowMap shadowMap_;
    ScenePicture picture_;
    GLuint streamVao_ = 0, streamBuffer_ = 0, emptyVao_ = 0;
    unsigned generation_ = 0;

    // Per-frame and per-camera state.
    Textures* textures_ = nullptr;  // the drawn world's
    glm::vec3 ambientSky_{0.3f}, ambientGround_{0.2f};
    FrameLights lights_;
    glm::mat4 viewProj_{1.0f};
    bool shadowsDrawn_ = false;  // the camera samples the shadow map
    glm::vec3 eye_{0.0f}, cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    const Material* boundMaterial_ = nullptr;
    int frontFace_ = -1;
    std::vector<Camera*> cameras_;  // this frame's, by depth
    std::vector<MeshItem> items_;
    std::vector<MeshDraw> opaque_;
    std::vector<ShadowCaster> casters_;
    std::vector<const MeshItem*> casterItems_;
    std::vector<int> drawnCasters_;  // into casters_: those drawn this frame
    ShadowMap::Area shadowChanged_;  // texels of the map drawn again for this camera
    std::vector<PictureDraw> pictureDraws_;
    Batcher opaqueBatches_, blendedBatches_, casterBatches_;
    InstanceBuffer instances_;  // the pass being drawn
    std::vector<BlendDraw> blended_;
    std::vector<UnlitVertex> unlitVertices_;
    std::vector<glm::vec3> linePoints_;
    std::vector<GpuVertex> staging_;    // mesh uploads
    std::vector<glm::vec4> jointRows_;  // three rows per joint, as the skinned programs take them
};

}  // namespace gf
