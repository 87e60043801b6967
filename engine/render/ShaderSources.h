#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace gf::shaders {

// Meshes: one directional light with shadows, up to 8 point lights, hemisphere ambient;
// glass adds a fresnel rim and lets highlights through its transparency.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Lines and particles: position, texture coordinate and colour per vertex.
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
// The sky gradient on a full-viewport triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Depth only, from the directional light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

constexpr int kMaxPointLights = 8;

}  // namespace gf::shaders
