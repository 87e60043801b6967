#pragma once
// The directional light's depth map: one square texture covering the first `distance`
// units in front of the camera, seen along the light. The map keeps what it holds: when
// casters move, only the texels under where they were and where they are are drawn again;
// when the light or the covered box changes, all of it.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"

namespace gf {

class Camera;

// One sub-mesh drawn into the map, as the renderer lists them.
struct ShadowCaster {
    const Mesh* mesh;
    std::uint64_t meshVersion;
    std::uint32_t firstIndex, indexCount;
    glm::mat4 model;
    std::uint64_t pose;  // skinned meshes: a hash of the joint matrices; else 0
    Bounds bounds;       // world space

    bool operator==(const ShadowCaster&) const = default;
};

class ShadowMap {
public:
    static constexpr int kSize = 2048;         // texels per side
    static constexpr float kDistance = 40.0f;  // world units in front of the camera that get shadows
    // How far (times the view sphere's radius) the view may wander before the box follows
    // it: turning on the spot keeps the same box, so a still scene is drawn once.
    static constexpr float kSlack = 0.2f;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the light's box around the camera's near view, moving it only when the view has
    // left it. false when the map cannot be made.
    bool Fit(const Camera& camera, const glm::vec3& towardsLight);
    // Texels of the map, from the bottom-left corner.
    struct Area {
        glm::ivec2 min{0}, max{0};  // max exclusive
        bool empty() const { return max.x <= min.x || max.y <= min.y; }
    };
    // What must be drawn again for the map to hold `casters`: nothing, the texels of the
    // casters that changed, or all of it.
    Area Outdated(const std::vector<ShadowCaster>& casters) const;
    // The texels a world-space box covers (a texel of margin around it).
    Area Covered(const Bounds& world) const;
    static bool Overlap(const Area& a, const Area& b);
    // A world-space box holding every point of `receiver` whose shadow lookup reads texels
    // of `area`; nothing when there is none.
    std::optional<Bounds> ShadowedPart(const Area& area, const Bounds& receiver) const;
    // Binds the map for drawing depth into `area` only (viewport and scissor set, that part
    // cleared) and remembers `casters` as what it will hold. Drawing every caster that
    // covers the area then makes the map as if drawn whole.
    void BeginDrawing(const std::vector<ShadowCaster>& casters, const Area& area);
    // World to the light's clip space, for drawing casters and for sampling.
    const glm::mat4& lightViewProj() const { return lightViewProj_; }
    GLuint texture() const { return depth_; }

private:
    bool Create();

    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    unsigned generation_ = 0;
    glm::mat4 lightViewProj_{1.0f};
    // The box: centre, the view sphere's radius it was made for, and the light.
    glm::vec3 centre_{0.0f};
    float radius_ = -1.0f;
    glm::vec3 towardsLight_{0.0f};
    bool filled_ = false;  // `held_` is in the texture
    std::vector<ShadowCaster> held_;
};

}  // namespace gf
