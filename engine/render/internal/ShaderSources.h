#pragma once
#include <string>

// GLSL 3.30 sources of the renderer's programs.
namespace gf::shaders {

// Meshes: one directional light with shadows, `pointLights` point lights (0 to
// kMaxPointLights), hemisphere ambient; glass adds a fresnel rim and lets highlights
// through its transparency.
extern const char* const kLitVertex;
std::string LitFragment(int pointLights);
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
