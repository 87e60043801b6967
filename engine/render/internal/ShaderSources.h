#pragma once
#include <string>

// GLSL sources of the renderer's programs, for GLSL 3.30 core and ES 3.00 alike
// (Shader::Build adds the version line).
namespace gf::shaders {

constexpr int kMaxPointLights = 8;

// What one lit program is built for. Each choice is a program of its own rather than a
// branch: software rasterisers run both sides of every branch for every pixel.
struct LitVariant {
    int pointLights = 0;  // 0 to kMaxPointLights
    bool skinned = false;
    bool glass = false;
    bool textured = true;  // false: the material's colour alone, no texture lookup
    bool shadows = true;   // false: no shadow map lookup

    int Index() const;  // 0 to kLitVariants - 1
};
constexpr int kLitVariants = (kMaxPointLights + 1) * 16;

// Meshes: one directional light with shadows, point lights, hemisphere ambient; glass
// gives only the light it adds (scatter, a Fresnel rim, highlights), drawn over what lies
// behind times its transmission (blend colour). Instances bring their model matrices
// (InstanceBuffer). A skinned vertex shader bends each vertex by its joints (uJointRows:
// three rows per joint, up to Skin::kMaxJoints).
std::string LitVertex(bool skinned);
std::string LitFragment(const LitVariant& variant);
// Lines and particles: position, texture coordinate and colour per vertex.
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
// The sky gradient on a dome around the eye, drawn on the far plane, its vertices made from
// their index (no buffers): kSkyVerticesPerSegment for each segment in turn, counted from
// azimuth 0 (+x) towards +z. uViewRotationProj takes directions to clip space.
constexpr int kSkySegments = 32;   // around the horizon
constexpr int kSkyRingsDown = 4;   // below the horizon, besides the nadir
constexpr int kSkyRingsUp = 32;    // above it, besides the horizon
constexpr int kSkyVerticesPerSegment = (kSkyRingsDown + 1 + kSkyRingsUp) * 6;
std::string SkyVertex();
extern const char* const kSkyFragment;
// Depth only, from the directional light.
std::string ShadowVertex(bool skinned);
extern const char* const kShadowFragment;

}  // namespace gf::shaders
